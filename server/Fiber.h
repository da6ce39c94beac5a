// Fibers for the I/O threads: a request's rule runs on its connection's I/O thread and, when
// it must wait (for a write to be committed), gives the thread back to the other connections
// instead of holding it; it goes on, on the same thread, once what it waited for is done. So a
// write costs two hand-offs (to the writer and back), not four through a worker pool.
//
// Each fiber has a stack of its own (kept for reuse by its thread, with a guard page below
// it), so what a rule keeps on its stack while it waits stays where it is. A fiber must not
// wait inside a catch block: the exception being handled belongs to its thread, which runs
// other fibers meanwhile.
#pragma once

#include <functional>

namespace server {

class Fiber {
 public:
  // Runs a job later on the thread the fiber belongs to (its connection's I/O thread); safe to
  // call from any thread.
  using Post = std::function<void(std::function<void()>)>;

  // Starts `body` as a fiber on this thread and runs it until it ends or first waits. What
  // `body` throws is dropped (it should answer every error itself).
  static void Start(std::function<void()> body, Post post);

  // The fiber running on this thread, or none outside a fiber.
  static Fiber* Current();

  // From inside the fiber: calls `begin` with a `resume` to be called once, from any thread,
  // when what the fiber waits for is done, and suspends the fiber until then. The thread
  // meanwhile returns to whatever started or last resumed the fiber.
  void Await(const std::function<void(std::function<void()> resume)>& begin);

  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;

  struct Impl;

 private:
  explicit Fiber(Impl* impl) : impl_(impl) {}
  ~Fiber() = default;
  Impl* impl_;
};

}  // namespace server
