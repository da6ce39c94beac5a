// The store as the rules see it, so that a request can be tried on an I/O thread, which must
// never block: inside Try, reads pass through, a write the request would wait for throws
// WouldWait before it starts (the request then runs again on a worker, from its beginning),
// and writes nobody waits for (WriteSoon) are held until the try ends, so that a request run
// twice sends them once. Outside Try everything passes through.
#pragma once

#include <functional>

#include "server/Store.h"

namespace server {

// Thrown by a write inside Try. Not a std::exception, so that no rule's error handling takes
// it for a failure.
struct WouldWait {};

class QuickStore final : public Store {
 public:
  explicit QuickStore(Store& store) : store_(store) {}

  // Runs `attempt` on this thread with writes held back; false when it needed a write it
  // would wait for (nothing it did is kept: its writes nobody waits for are dropped).
  bool Try(const std::function<void()>& attempt);

  void Read(const std::function<void(StoreTx&)>& work) override { store_.Read(work); }
  void Write(const std::function<void(StoreTx&)>& work) override;
  void WriteSoon(std::function<void(StoreTx&)> work) override;
  bool ReadsNeverWait() const override { return store_.ReadsNeverWait(); }

 private:
  Store& store_;
};

}  // namespace server
