// The store as the rules see it: on a fiber (a rule run on an I/O thread), a write suspends
// the fiber until the writer has committed it, and the thread serves other connections
// meanwhile; anywhere else every call passes straight through.
#pragma once

#include "server/Store.h"

namespace server {

class FiberStore final : public Store {
 public:
  explicit FiberStore(Store& store) : store_(store) {}

  void Read(const std::function<void(StoreTx&)>& work) override { store_.Read(work); }
  void Write(const std::function<void(StoreTx&)>& work) override;
  void WriteSoon(std::function<void(StoreTx&)> work) override { store_.WriteSoon(std::move(work)); }
  void WriteThen(const std::function<void(StoreTx&)>& work,
                 std::function<void(std::exception_ptr)> done) override {
    store_.WriteThen(work, std::move(done));
  }
  bool ReadsNeverWait() const override { return store_.ReadsNeverWait(); }

 private:
  Store& store_;
};

}  // namespace server
