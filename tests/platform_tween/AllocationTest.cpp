// Steady-state tween stepping must not allocate: counts every operator new made while frames
// run. The address sanitizer brings its own allocator; there the test is skipped.
#include <gtest/gtest.h>

#include "AllocCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using namespace platform;

class TweenAllocation : public testing_support::EngineTest {};

TEST_F(TweenAllocation, SteadyStateFramesAllocateNothing) {
  if (!alloc_counter::kEnabled) GTEST_SKIP() << "allocations are not counted under the sanitizer";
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
  alloc_counter::Scope scope;
  Frames(100);
  EXPECT_EQ(scope.allocations(), 0u);
  EXPECT_EQ(Tweens::PlayingCount(), 100);
}

}  // namespace
