// Counts heap allocations: linking the `alloc_counter` library into a program replaces its
// global operator new. Benchmarks report allocations per iteration with it; tests use a
// Scope to check that a path allocates nothing. Under the address sanitizer, which keeps its
// own allocator, nothing is replaced and kEnabled is false.
#pragma once

#include <cstddef>

namespace alloc_counter {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kEnabled = false;
#else
inline constexpr bool kEnabled = true;
#endif

// Every allocation of the program so far, on any thread.
size_t Total();

// Allocations made by the calling thread while the scope lives.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  size_t allocations() const;

 private:
  size_t start_;
  bool outer_;
};

}  // namespace alloc_counter
