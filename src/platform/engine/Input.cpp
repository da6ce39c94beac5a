/*
 * Turns queued pointer, key and scroll events into input state that stays fixed for a frame. The
 * Queue calls append under a mutex, BeginFrame takes the whole batch and folds it into the shared
 * state, and the getters read that state without locking. They therefore belong on the thread that
 * calls BeginFrame, after it has run.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

struct Event {
  enum Kind { Down, Move, Up, Key, Scroll } kind;
  Vector2 pos;
  KeyCode key;
  float amount = 0;
};

struct State {
  std::mutex mutex;  // the window thread may queue while a frame runs
  std::vector<Event> queued, current;
  bool down = false, pressed = false, released = false;
  Vector2 pos;
  std::vector<KeyCode> keys;
  float scroll = 0;
  Vector2 scrollPos;
};

State& S() {
  static State s;
  return s;
}

void Queue(Event e) {
  std::lock_guard lock(S().mutex);
  S().queued.push_back(e);
}

}  // namespace

void Input::QueuePointerDown(Vector2 p) {
  // The key is only a filler here; BeginFrame reads it for Key events alone.
  Queue({Event::Down, p, KeyCode::Escape});
}
void Input::QueuePointerMove(Vector2 p) {
  Queue({Event::Move, p, KeyCode::Escape});
}
void Input::QueuePointerUp(Vector2 p) {
  Queue({Event::Up, p, KeyCode::Escape});
}
void Input::QueueKeyDown(KeyCode k) {
  Queue({Event::Key, {}, k});
}
void Input::QueueScroll(Vector2 p, float amount) {
  Queue({Event::Scroll, p, KeyCode::Escape, amount});
}

void Input::BeginFrame() {
  auto& s = S();
  {
    std::lock_guard lock(s.mutex);
    s.current.clear();
    // Swapping keeps the lock short and reuses both buffers; events queued from now on wait for
    // the next frame.
    std::swap(s.current, s.queued);
  }
  // These last one frame, whereas down and pos carry over until an event changes them.
  s.pressed = s.released = false;
  s.keys.clear();
  s.scroll = 0;
  // A Down and an Up in one batch leave pressed and released both true but down false, so
  // touchCount gives 0. Scroll amounts add up: 1 and 2 give 3.
  for (auto& e : s.current) {
    switch (e.kind) {
      case Event::Down:
        s.down = s.pressed = true;
        s.pos = e.pos;
        break;
      case Event::Move:
        s.pos = e.pos;
        break;
      case Event::Up:
        s.down = false;
        s.released = true;
        s.pos = e.pos;
        break;
      case Event::Key:
        s.keys.push_back(e.key);
        break;
      case Event::Scroll:
        s.scroll += e.amount;
        s.scrollPos = e.pos;
        break;
    }
  }
}

void Input::Reset() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.queued.clear();
  s.current.clear();
  s.keys.clear();
  s.down = s.pressed = s.released = false;
  s.pos = {};
  s.scroll = 0;
  s.scrollPos = {};
}

bool Input::GetMouseButtonDown(int b) {
  return b == 0 && S().pressed;
}
bool Input::GetMouseButton(int b) {
  return b == 0 && S().down;
}
bool Input::GetMouseButtonUp(int b) {
  return b == 0 && S().released;
}
Vector2 Input::mousePosition() {
  return S().pos;
}
bool Input::GetKeyDown(KeyCode k) {
  auto& keys = S().keys;
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}
float Input::mouseScrollDelta() {
  return S().scroll;
}
Vector2 Input::scrollPosition() {
  return S().scrollPos;
}
int Input::touchCount() {
  return S().down ? 1 : 0;
}

}  // namespace platform
