/*
 * Owns the recorded steps, first in, first out; null keys are dropped on entry, so a null from
 * Dequeue means that the queue is empty.
 */
#include "core/KeyQueue.h"

namespace game {

void KeyQueue::Enqueue(std::unique_ptr<IKey> key) {
  if (key) _keys.push_back(std::move(key));
}

std::unique_ptr<IKey> KeyQueue::Dequeue() {
  if (_keys.empty()) return nullptr;
  auto key = std::move(_keys.front());
  _keys.pop_front();
  return key;
}

void KeyQueue::Clear() {
  _keys.clear();
}

void KeyQueue::OnComplete(CompleteCallback callback) {
  _complete = std::move(callback);
}

void KeyQueue::Complete(const nlohmann::ordered_json& position) const {
  if (_complete) _complete(position);
}

}  // namespace game
