/*
 * Replaces the global operator new and delete with malloc and free, passing these new forms
 * through Counted. Counted adds to a process-wide total, and to a per-thread count while a Scope
 * lives on that thread. A Scope remembers the count it started with, so its result is a
 * difference.
 */
#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_total{0};
thread_local size_t t_count = 0;
thread_local bool t_counting = false;

// Only the replaced operator new calls it, and under the address sanitizer none is replaced.
[[maybe_unused]] void* Counted(std::size_t n) noexcept {
  g_total.fetch_add(1, std::memory_order_relaxed);
  if (t_counting) ++t_count;
  // malloc(0) may return null, which would be taken for a failed allocation.
  return std::malloc(n ? n : 1);
}
}  // namespace

namespace alloc_counter {

size_t Total() {
  return g_total.load(std::memory_order_relaxed);
}

Scope::Scope() : start_(t_count), outer_(!t_counting) {
  t_counting = true;
}
Scope::~Scope() {
  // A nested scope leaves counting on, so the outer one still sees later allocations.
  if (outer_) t_counting = false;
}
size_t Scope::allocations() const {
  return t_count - start_;
}

}  // namespace alloc_counter

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t n) {
  if (void* p = Counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return Counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return Counted(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#endif
