// Process-wide state put back to its start in one call. Every singleton registers itself when
// it is made (through the singleton bases of Singleton.h); a hook set or a mutable static
// registers once, with a `ProcessStateEntry` beside its definition. The game never resets:
// tests start each case from a clean process with `ProcessState::ResetAll()`.
//
//   namespace { const ProcessStateEntry kReset([] { RequestWeb::skey.clear(); }); }
#pragma once

#include <functional>

namespace game {

class ProcessState {
 public:
  using Reset = std::function<void()>;

  // A reset that stays registered for the whole run (statics and hook sets).
  static void Register(Reset reset);
  // A reset for one made singleton, identified by `key` (registered once until it runs): the
  // singleton registers again when it is made anew.
  static void RegisterMade(const void* key, Reset reset);
  // Runs every reset: the made singletons first (dropped), then the statics.
  static void ResetAll();
};

struct ProcessStateEntry {
  explicit ProcessStateEntry(ProcessState::Reset reset) {
    ProcessState::Register(std::move(reset));
  }
};

}  // namespace game
