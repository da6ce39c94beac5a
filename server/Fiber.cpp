#include "server/Fiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define IDLEFARM_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IDLEFARM_ASAN_FIBERS 1
#endif
#endif
#ifdef IDLEFARM_ASAN_FIBERS
#include <sanitizer/common_interface_defs.h>
#endif

namespace server {
namespace {

// Large enough for SQLite and the JSON of a request; pages are only taken when touched, so an
// idle stack costs little.
constexpr size_t kStackBytes = 512 * 1024;
constexpr size_t kKeptStacks = 64;  // per thread

size_t PageBytes() {
  static const size_t bytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return bytes;
}

// Stacks are mapped with a guard page below them (an overflow faults instead of writing over
// another fiber's stack) and kept by their thread for the next fiber.
struct StackPool {
  std::vector<void*> free;
  ~StackPool() {
    for (void* base : free) munmap(base, kStackBytes + PageBytes());
  }
  void* Take() {
    if (!free.empty()) {
      void* base = free.back();
      free.pop_back();
      return base;
    }
    void* base = mmap(nullptr, kStackBytes + PageBytes(), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) throw std::bad_alloc();
    mprotect(base, PageBytes(), PROT_NONE);
    return base;
  }
  void Give(void* base) {
    if (free.size() < kKeptStacks)
      free.push_back(base);
    else
      munmap(base, kStackBytes + PageBytes());
  }
};

thread_local StackPool stacks;
thread_local Fiber* running = nullptr;

}  // namespace

struct Fiber::Impl {
  ucontext_t context{};
  ucontext_t caller{};
  void* stackBase = nullptr;
  std::function<void()> body;
  Post post;
  bool finished = false;
#ifdef IDLEFARM_ASAN_FIBERS
  const void* callerStack = nullptr;
  size_t callerStackSize = 0;
#endif

  char* StackBottom() const {
    return static_cast<char*>(stackBase) + PageBytes();
  }

  // From the thread's own context (or another fiber's caller) into this fiber.
  void SwitchIn(Fiber* self) {
    Fiber* outer = running;
    running = self;
#ifdef IDLEFARM_ASAN_FIBERS
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, StackBottom(), kStackBytes);
#endif
    swapcontext(&caller, &context);
#ifdef IDLEFARM_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    running = outer;
    if (finished) {
      stacks.Give(stackBase);
      delete this;
      delete self;
    }
  }

  // From inside this fiber back to what switched into it.
  void SwitchOut() {
#ifdef IDLEFARM_ASAN_FIBERS
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(finished ? nullptr : &fake, callerStack, callerStackSize);
#endif
    swapcontext(&context, &caller);
#ifdef IDLEFARM_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(fake, &callerStack, &callerStackSize);
#endif
  }

  static void Entry(unsigned int high, unsigned int low) {
    auto* impl = reinterpret_cast<Impl*>((static_cast<uintptr_t>(high) << 32) | low);
#ifdef IDLEFARM_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(nullptr, &impl->callerStack, &impl->callerStackSize);
#endif
    try {
      impl->body();
    } catch (...) {
    }
    impl->body = nullptr;  // what it holds goes now, while its stack is still there
    impl->finished = true;
    impl->SwitchOut();  // never returns: the fiber is deleted by the side it switches to
  }
};

void Fiber::Start(std::function<void()> body, Post post) {
  auto* impl = new Impl;
  impl->body = std::move(body);
  impl->post = std::move(post);
  try {
    impl->stackBase = stacks.Take();
  } catch (...) {
    delete impl;
    throw;
  }
  getcontext(&impl->context);
  impl->context.uc_stack.ss_sp = impl->StackBottom();
  impl->context.uc_stack.ss_size = kStackBytes;
  impl->context.uc_link = nullptr;
  auto address = reinterpret_cast<uintptr_t>(impl);
  makecontext(&impl->context, reinterpret_cast<void (*)()>(&Impl::Entry), 2,
              static_cast<unsigned int>(address >> 32), static_cast<unsigned int>(address));
  auto* fiber = new Fiber(impl);
  impl->SwitchIn(fiber);
}

Fiber* Fiber::Current() {
  return running;
}

void Fiber::Await(const std::function<void(std::function<void()> resume)>& begin) {
  Impl* impl = impl_;
  // The resume is posted to the fiber's own thread, which runs it only once this fiber has
  // switched out, even when `resume` is called before `begin` returns.
  begin([this, impl] { impl->post([this, impl] { impl->SwitchIn(this); }); });
  impl->SwitchOut();
}

}  // namespace server
