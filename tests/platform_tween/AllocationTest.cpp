// Steady-state tween stepping must not allocate: counts every operator new of this program
// while frames run. The address sanitizer brings its own allocator; there the test is skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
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
#endif

namespace {

using namespace platform;

class TweenAllocation : public testing_support::EngineTest {};

TEST_F(TweenAllocation, SteadyStateFramesAllocateNothing) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
  for (int i = 0; i < 50; ++i) {
    auto* t = GameObject::Create("o" + std::to_string(i))->transform();
    Tweens::DOLocalMove(t, {100, 0, 0}, 0.3f).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {});
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::DOScale(t, 2, 0.2f))
        .AppendCallback([] {})
        .Append(Tweens::DOScale(t, 1, 0.2f))
        .SetLoops(-1);
  }
  Frames(30);  // everything started
  g_allocations = 0;
  g_counting = true;
  Frames(100);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(Tweens::PlayingCount(), 100);
}

}  // namespace
