/*
 * Covers keys and their queue, the task queues that gather answers into one completion, the
 * manager that feeds such a queue from a reader, and Loom, which runs queued actions on the main
 * thread. A task is given an id during Execute and answers with AddValue, at once or later; when
 * as many answers as tasks have arrived, the completion receives the values sorted by id. Loom's
 * entries wait for a frame whose clock has reached their time, so its tests alternate queueing
 * with Frames. The managers and Loom keep static state, which has to be reset between tests.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/IReader.h"
#include "core/KeyQueue.h"
#include "core/Loom.h"
#include "core/TaskQueue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

// ---- Key queues -------------------------------------------------------------------------------

TEST(KeyQueue, KeysStoreTextsIntegersAndActionsInTheFormTheReaderWalks) {
  int ran = 0;
  // A text literal is stored as std::string and a 64-bit integer as int32_t. any_cast needs the
  // exact stored type, so asking the second key for int64_t would throw.
  Key text("Name"), number(static_cast<int64_t>(3)), action([&] { ++ran; });
  EXPECT_EQ(std::any_cast<std::string>(text.Get()), "Name");
  EXPECT_EQ(text.KeyType(), std::type_index(typeid(std::string)));
  EXPECT_EQ(std::any_cast<int32_t>(number.Get()), 3);
  std::any_cast<std::function<void()>>(action.Get())();
  EXPECT_EQ(ran, 1);
  Key other;
  other.Set(2.5);
  EXPECT_EQ(std::any_cast<double>(other.Get()), 2.5);
}

TEST(KeyQueue, IsFirstInFirstOutAndEnumeratesItsValuesInOrder) {
  KeyQueue queue;
  // An empty queue answers with a null pointer, so callers must check before using the key.
  EXPECT_EQ(queue.Dequeue(), nullptr);
  queue.EnqueueKey(0);
  queue.EnqueueKey("Volume");
  // Ownership of the key moves into the queue, and Dequeue passes it back out as an owning
  // pointer.
  queue.Enqueue(std::make_unique<Key>(std::string("x")));
  std::vector<std::string> seen;
  // Iterating yields the stored values without removing them: three keys are still there
  // afterwards, and one Dequeue leaves 2.
  for (const std::any& v : queue)
    seen.push_back(v.type() == typeid(int32_t) ? std::to_string(std::any_cast<int32_t>(v))
                                               : std::any_cast<std::string>(v));
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "Volume", "x"}));
  auto first = queue.Dequeue();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::any_cast<int32_t>(first->Get()), 0);
  EXPECT_EQ(queue.Count(), 2u);
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
}

TEST(KeyQueue, CompleteCallsTheCompletionWithThePositionReached) {
  KeyQueue queue;
  const auto doc = nlohmann::ordered_json::parse(R"([{"Name":"click","Volume":0.5}])");
  queue.Complete(doc);  // no completion set: nothing
  std::string reached;
  queue.OnComplete([&](const nlohmann::ordered_json& at) { reached = at.get<std::string>(); });
  // The completion gets the JSON node it is called with, here the string at index 0 under Name,
  // not the whole document.
  queue.Complete(doc[0]["Name"]);
  EXPECT_EQ(reached, "click");
}

// ---- Task queues ------------------------------------------------------------------------------

TEST(TaskQueue, TwoSynchronousAnswersCompleteOnceInsideExecuteInTaskOrder) {
  TaskQueue queue;
  std::vector<int32_t> ids;
  queue.Add([&](TaskQueue& q, int32_t id) {
    // Ids are handed out from 0 in the order the tasks were added, and they decide where each
    // answer lands in the result.
    ids.push_back(id);
    q.AddValue(id, std::string("click"));
  });
  queue.Add([&](TaskQueue& q, int32_t id) {
    ids.push_back(id);
    q.AddValue(id, 0.5f);
  });
  int calls = 0;
  std::vector<std::any> got;
  // Both tasks answer while Execute is still running, so the completion has already been called by
  // the time Execute returns.
  queue.Execute([&](const std::vector<std::any>& values) {
    ++calls;
    got = values;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1}));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::any_cast<std::string>(got[0]), "click");
  EXPECT_EQ(std::any_cast<float>(got[1]), 0.5f);
  // The batch is over: counters reset, no tasks left.
  EXPECT_EQ(queue.id(), -1);
  // With the answer count back at 0 and no tasks left, the queue can take another batch whose ids
  // start from 0 again.
  EXPECT_EQ(queue.addValueTimes(), 0);
  EXPECT_EQ(queue.TaskCount(), 0u);
}

TEST(TaskQueue, AnswersInReverseOrderAreDeliveredByTaskOrder) {
  TaskQueue queue;
  std::vector<std::function<void()>> answers;
  for (int i = 0; i < 3; ++i)
    queue.Add([&answers, i](TaskQueue& q, int32_t id) {
      // The id and i are copied because the answer runs after both the task and the loop have
      // ended. The queue is held by reference and must outlive the answers.
      answers.push_back([&q, id, i] { q.AddValue(id, i * 10); });
    });
  int calls = 0;
  std::vector<int> got;
  queue.Execute([&](const std::vector<std::any>& values) {
    ++calls;
    for (auto& v : values) got.push_back(std::any_cast<int>(v));
  });
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(answers.size(), 3u);
  // The answers arrive as 20, 10, 0 for ids 2, 1, 0. Nothing is delivered after two of three; the
  // last one triggers a single call with 0, 10, 20.
  answers[2]();
  answers[1]();
  EXPECT_EQ(calls, 0);
  answers[0]();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, (std::vector<int>{0, 10, 20}));
}

TEST(TaskQueue, TooManyAnswersLogTheText) {
  platform::MemoryLogSink sink;
  TaskQueue queue;
  TaskQueue* saved = nullptr;
  queue.Add([&](TaskQueue& q, int32_t id) {
    // Points at the queue itself, which lets the test answer again after Execute has ended.
    saved = &q;
    q.AddValue(id, 1);
  });
  int calls = 0;
  queue.Execute([&](const std::vector<std::any>&) { ++calls; });
  EXPECT_EQ(calls, 1);
  // Execute reset the count: one late answer completes the batch again, a second is too many.
  saved->AddValue(0, 2);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(sink.Contains("AddValue执行次数过多"));
  // The completion set off by the late answer does not reset the count, so this one exceeds it:
  // the text is logged and the completion is not called a third time.
  saved->AddValue(0, 3);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(sink.Count("AddValue执行次数过多"), 1u);
}

TEST(TaskQueue, ATaskThatNeverAnswersLeavesTheBatchIncomplete) {
  TaskQueue queue;
  queue.Add([](TaskQueue& q, int32_t id) { q.AddValue(id, 1); });
  // One answer for two tasks. Execute still returns, with no waiting and no timeout, and the
  // completion stays uncalled.
  queue.Add([](TaskQueue&, int32_t) {});
  int calls = 0;
  queue.Execute([&](const std::vector<std::any>&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(TaskQueue, TheGenericTwinKeepsItsCountersAfterABatch) {
  TaskQueueOf<int> queue;
  queue.Add([](TaskQueueOf<int>& q, int32_t id) { q.AddValue(id, 7); });
  std::vector<int> got;
  queue.Execute([&](const std::vector<int>& values) { got = values; });
  EXPECT_EQ(got, std::vector<int>{7});
  // Unlike TaskQueue, which goes back to -1 and 0, this class keeps the last id, 0, and the single
  // answer it counted.
  EXPECT_EQ(queue.id(), 0);
  EXPECT_EQ(queue.addValueTimes(), 1);
}

// A reader that holds its values already (answers at once) or answers when told.
class FakeReader final : public IReader {
 public:
  // Values are looked up by the type asked for, so a reader holds at most one value for each type.
  std::map<std::type_index, std::any> values;
  bool deferred = false;
  std::vector<std::function<void()>> pending;

  // Indexing returns the reader itself, so whatever path a caller walks ends at the same values.
  IReader& operator[](std::string_view) override { return *this; }
  IReader& operator[](int32_t) override { return *this; }
  void Count(std::function<void(int32_t)> cb) override { cb(0); }
  void SetData(const std::any&) override {}
  std::vector<std::string> Keys() const override { return {}; }

 protected:
  // A type without a value yields an empty any, not an error, and it is up to the caller to turn
  // that into a default.
  void GetBoxed(const std::type_info& type,
                std::function<void(const std::any&)> callback) override {
    auto it = values.find(type);
    std::any value = it == values.end() ? std::any{} : it->second;
    if (!callback) return;
    // Callback and value are copied into the pending entry, since both are locals of a call that
    // will have returned when the answer is given.
    if (deferred)
      pending.push_back([callback, value] { callback(value); });
    else
      callback(value);
  }
};

class TaskQueueMgrTest : public ::testing::Test {
 protected:
  // The manager is a singleton. Tasks left by an earlier test would add to the expected answers
  // and could refer to a reader that no longer exists.
  void SetUp() override { NormalSingleton<TaskQueueMgr>::ResetForTests(); }
  void TearDown() override { NormalSingleton<TaskQueueMgr>::ResetForTests(); }
};

TEST_F(TaskQueueMgrTest, ReadsANameAndAVolumeFromTheReaderIntoOneCompletion) {
  FakeReader reader;
  reader.values[typeid(std::string)] = std::string("click");
  reader.values[typeid(float)] = 0.8f;
  auto& mgr = *TaskQueueMgr::Inst();
  // The manager takes a function that supplies the reader, not the reader itself; the type
  // argument selects which value is asked for.
  mgr.AddQueue<std::string>([&]() -> IReader* { return &reader; });
  mgr.AddQueue<float>([&]() -> IReader* { return &reader; });
  std::string name;
  float volume = 0;
  int calls = 0;
  mgr.Execute([&](const std::vector<std::any>& values) {
    ++calls;
    name = std::any_cast<std::string>(values.at(0));
    volume = std::any_cast<float>(values.at(1));
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(name, "click");
  EXPECT_FLOAT_EQ(volume, 0.8f);
}

TEST_F(TaskQueueMgrTest, AReaderWithoutDataYetCompletesWhenItAnswers) {
  FakeReader reader;
  reader.deferred = true;
  reader.values[typeid(float)] = 0.3f;  // int: no value → the reader gives the default
  auto& mgr = *TaskQueueMgr::Inst();
  mgr.AddQueue<int>([&]() -> IReader* { return &reader; });
  mgr.AddQueue<float>([&]() -> IReader* { return &reader; });
  std::vector<std::any> got;
  mgr.Execute([&](const std::vector<std::any>& values) { got = values; });
  // Both readers' callbacks are still pending, so Execute has returned without calling the
  // completion.
  EXPECT_TRUE(got.empty());
  ASSERT_EQ(reader.pending.size(), 2u);
  for (auto& answer : reader.pending) answer();
  ASSERT_EQ(got.size(), 2u);
  // The reader answered with an empty any for int, which reaches the completion as a real int of
  // 0; otherwise this cast would throw.
  EXPECT_EQ(std::any_cast<int>(got[0]), 0);
  EXPECT_FLOAT_EQ(std::any_cast<float>(got[1]), 0.3f);
}

TEST_F(TaskQueueMgrTest, NoReaderLogsAndNeverCompletes) {
  platform::MemoryLogSink sink;
  auto& mgr = *TaskQueueMgr::Inst();
  // When no reader is supplied, the task gives no answer at all, so the error log is the sole sign
  // of why the batch stays open.
  mgr.AddQueue<float>([]() -> IReader* { return nullptr; });
  int calls = 0;
  mgr.Execute([&](const std::vector<std::any>&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(sink.Contains(platform::LogLevel::Error, "no reader"));
}

TEST_F(TaskQueueMgrTest, TheGenericManagerAsksForItsOwnType) {
  // The manager for each type is a singleton of its own, and the fixture resets just the untyped
  // one, so this test resets its manager before and after.
  NormalSingleton<TaskQueueMgrOf<float>>::ResetForTests();
  FakeReader reader;
  reader.values[typeid(float)] = 1.5f;
  auto& mgr = *TaskQueueMgrOf<float>::Inst();
  mgr.AddQueue([&]() -> IReader* { return &reader; });
  std::vector<float> got;
  mgr.Execute([&](const std::vector<float>& values) { got = values; });
  EXPECT_EQ(got, std::vector<float>{1.5f});
  NormalSingleton<TaskQueueMgrOf<float>>::ResetForTests();
}

// ---- Loom -------------------------------------------------------------------------------------

TEST(LoomWithoutEngine, InitializeDoesNothingWhileTheApplicationIsNotRunning) {
  // This test uses no engine fixture, so the application is not running and Initialize must return
  // without creating anything.
  Loom::ResetForTests();
  Loom::Initialize();
  EXPECT_FALSE(Loom::IsInitialized());
  EXPECT_EQ(Loom::Instance(), nullptr);
}

class LoomTest : public testing_support::EngineTest {
 protected:
  // The engine has to be up before Initialize, which does nothing while the application is not
  // running.
  void SetUp() override {
    EngineTest::SetUp();
    Loom::ResetForTests();
    Loom::Initialize();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Loom::ResetForTests();
  }
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }

  // An action that appends its parameter (a char) to `ran`.
  Loom::Action Note() {
    // The parameter must be stored as a char: a string literal would make any_cast throw. The
    // action captures the fixture, so it must run before the test ends.
    return [this](const std::any& p) { ran += std::any_cast<char>(p); };
  }
  std::string ran;
};

TEST_F(LoomTest, InitializeMakesOneLoomObjectThatSurvivesSceneLoads) {
  EXPECT_TRUE(Loom::IsInitialized());
  ASSERT_NE(Loom::Instance(), nullptr);
  auto* obj = platform::GameObject::Find("Loom");
  ASSERT_NE(obj, nullptr);
  // Being in the persistent scene keeps the object alive when another scene is loaded; without it
  // the queued actions would be lost with the old scene.
  EXPECT_EQ(obj->scene(), engine->persistentScene());
  Loom* first = Loom::Instance();
  Loom::Initialize();
  EXPECT_EQ(Loom::Instance(), first);
  // The second Initialize reuses the existing Loom. A second component would show up here as a
  // size of 2.
  EXPECT_EQ(obj->GetComponents<Loom>().size(), 1u);
}

TEST_F(LoomTest, AnActionQueuedWithoutDelayRunsInTheNextFrameOnce) {
  Frames(1);
  Loom::QueueOnMainThread(Note(), 'a');
  EXPECT_EQ(ran, "");
  Frames(1);
  EXPECT_EQ(ran, "a");
  Frames(3);
  EXPECT_EQ(ran, "a");
}

TEST_F(LoomTest, ActionsRunInTheOrderQueuedWithTheirParameters) {
  Loom::QueueOnMainThread(Note(), 'a');
  // An explicit delay of 0 behaves as no delay and keeps its place between the other two.
  Loom::QueueOnMainThread(Note(), 'b', 0);
  Loom::QueueOnMainThread(Note(), 'c');
  Frames(1);
  EXPECT_EQ(ran, "abc");
}

TEST_F(LoomTest, ADelayedActionRunsInTheFirstFrameWhoseClockIsThatMuchLater) {
  // Steps of 0.125 s have an exact binary form, so the clock adds up without rounding and the
  // exact comparisons below hold.
  Frames(2, 0.125f);
  const double queuedAt = platform::Time::timeAsDouble();
  double ranAt = -1;
  Loom::QueueOnMainThread([&](const std::any&) { ranAt = platform::Time::timeAsDouble(); }, {},
                          0.5f);
  Frames(3, 0.125f);  // 0.375 s later
  EXPECT_EQ(ranAt, -1);
  Frames(1, 0.125f);  // 0.5 s later
  EXPECT_DOUBLE_EQ(ranAt, queuedAt + 0.5);
  ranAt = -1;
  // Resetting ranAt and running on shows that a delayed entry is removed once it has run.
  Frames(4, 0.125f);
  EXPECT_EQ(ranAt, -1);
}

TEST_F(LoomTest, ADelayedActionWaitsForTheFrameThatReachesItsTimeEvenWithOddFrames) {
  Frames(1, 0.1f);
  const double queuedAt = platform::Time::timeAsDouble();
  double ranAt = -1;
  Loom::QueueOnMainThread([&](const std::any&) { ranAt = platform::Time::timeAsDouble(); }, {},
                          0.5f);
  double lastBefore = queuedAt;
  // The target is 0.5 s after queuing. Seven frames of 0.07 s make 0.49 and fall short; the eighth
  // makes 0.56 and runs the action. The limit of 20 keeps a failure from looping on.
  for (int i = 0; i < 20 && ranAt < 0; ++i) {
    lastBefore = platform::Time::timeAsDouble();
    Frames(1, 0.07f);
  }
  ASSERT_GE(ranAt, 0);
  EXPECT_GE(ranAt, queuedAt + 0.5f);
  // The clock before the frame that ran the action was still short of the target, which shows that
  // no earlier frame could have run it.
  EXPECT_LT(lastBefore, queuedAt + 0.5f);
}

TEST_F(LoomTest, DueDelayedActionsRunInListOrderAndTheRestWait) {
  Frames(1, 0.125f);
  Loom::QueueOnMainThread(Note(), 'x', 0.5f);
  Loom::QueueOnMainThread(Note(), 'a', 0.25f);
  Loom::QueueOnMainThread(Note(), 'b', 0.25f);
  Loom::QueueOnMainThread(Note(), 'y', 0.375f);
  // At 0.25 s a and b are due and run in the order queued; x, although first in the list, waits
  // for 0.5 s, and y comes between at 0.375 s.
  Frames(2, 0.125f);
  EXPECT_EQ(ran, "ab");
  Frames(1, 0.125f);
  EXPECT_EQ(ran, "aby");
  Frames(1, 0.125f);
  EXPECT_EQ(ran, "abyx");
}

TEST_F(LoomTest, AnActionQueuedByAQueuedActionRunsInTheFollowingFrame) {
  Frames(1);
  Loom::QueueOnMainThread(
      [this](const std::any&) {
        ran += 'a';
        // Queuing from inside a running action must neither block nor extend the current round; an
        // action that queues itself again would otherwise hold up the frame forever.
        Loom::QueueOnMainThread(Note(), 'b');
      },
      {});
  Frames(1);
  EXPECT_EQ(ran, "a");
  Frames(1);
  EXPECT_EQ(ran, "ab");
}

TEST_F(LoomTest, AThrowingActionIsLoggedAndTheOthersStillRun) {
  // The exception is caught for this one action and logged with its text, so the action queued
  // behind it still gets its turn in the same frame.
  Loom::QueueOnMainThread([](const std::any&) { throw std::runtime_error("boom"); }, {});
  Loom::QueueOnMainThread(Note(), 'a');
  Frames(1);
  EXPECT_EQ(ran, "a");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "boom"));
}

TEST_F(LoomTest, AnotherThreadQueuesAndTheMainThreadRunsIt) {
  Frames(1, 0.125f);  // the Loom has run once and published its clock
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread producer([&] {
    for (int i = 0; i < 100; ++i)
      Loom::QueueOnMainThread(
          [&](const std::any& p) {
            // Neither order nor ranOn needs a lock, as they are written on the main thread after
            // the producer has been joined. The loop index travels as the parameter because the
            // captured variable would be gone by then.
            order.push_back(std::any_cast<int>(p));
            ranOn = std::this_thread::get_id();
          },
          i);
    Loom::QueueOnMainThread(Note(), 'd', 0.25f);
  });
  producer.join();
  // Even with the producer finished, nothing has run: queuing does not execute the action on the
  // calling thread.
  EXPECT_TRUE(order.empty());
  Frames(1, 0.125f);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // One frame of 0.125 s is short of the 0.25 s delay given to d; the second frame reaches it.
  EXPECT_EQ(ran, "");
  Frames(1, 0.125f);
  EXPECT_EQ(ran, "d");
}

TEST_F(LoomTest, EntriesQueuedBeforeTheFirstFrameRunInIt) {
  Loom::QueueOnMainThread(Note(), 'a');
  Frames(1);
  EXPECT_EQ(ran, "a");
}

}  // namespace
