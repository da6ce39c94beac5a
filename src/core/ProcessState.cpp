#include "core/ProcessState.h"

#include <mutex>
#include <utility>
#include <vector>

namespace game {

namespace {
struct Registry {
  std::mutex lock;
  std::vector<ProcessState::Reset> statics;
  std::vector<std::pair<const void*, ProcessState::Reset>> made;
};
// Made on first use: entries register during static initialisation, in any order.
Registry& Entries() {
  static Registry r;
  return r;
}
}  // namespace

void ProcessState::Register(Reset reset) {
  Registry& r = Entries();
  std::lock_guard guard(r.lock);
  r.statics.push_back(std::move(reset));
}

void ProcessState::RegisterMade(const void* key, Reset reset) {
  Registry& r = Entries();
  std::lock_guard guard(r.lock);
  for (const auto& [k, _] : r.made)
    if (k == key) return;
  r.made.emplace_back(key, std::move(reset));
}

void ProcessState::ResetAll() {
  Registry& r = Entries();
  // A singleton's destructor may reach another one (and make it again): reset until none is
  // left, a bounded number of rounds.
  for (int round = 0; round < 8; ++round) {
    std::vector<std::pair<const void*, Reset>> made;
    {
      std::lock_guard guard(r.lock);
      made.swap(r.made);
    }
    if (made.empty()) break;
    for (auto it = made.rbegin(); it != made.rend(); ++it) it->second();
  }
  std::vector<Reset> statics;
  {
    std::lock_guard guard(r.lock);
    statics = r.statics;
  }
  for (auto& reset : statics) reset();
}

}  // namespace game
