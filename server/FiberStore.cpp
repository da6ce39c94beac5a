/*
 * Makes a callback write look blocking to the fiber and rethrows the writer's exception there.
 */
#include "server/FiberStore.h"

#include "server/Fiber.h"

namespace server {

void FiberStore::Write(const std::function<void(StoreTx&)>& work) {
  Fiber* fiber = Fiber::Current();
  if (!fiber) return store_.Write(work);
  std::exception_ptr error;
  fiber->Await([&](std::function<void()> resume) {
    store_.WriteThen(work, [&error, resume = std::move(resume)](std::exception_ptr e) {
      // Set before resume, as the fiber reads it once it runs again.
      error = e;
      resume();
    });
  });
  if (error) std::rethrow_exception(error);
}

}  // namespace server
