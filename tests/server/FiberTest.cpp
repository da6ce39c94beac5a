// Rules run as fibers on one thread: a write suspends its fiber until the writer has
// committed it, the thread runs other fibers meanwhile, and what the write threw reaches the
// rule that asked for it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>

#include "platform/crypto/Random.h"
#include "server/Fiber.h"
#include "server/FiberStore.h"
#include "server/SqliteStore.h"

namespace server {
namespace {

// The I/O thread's loop, run by the test's own thread: jobs posted from any thread run here.
class Loop {
 public:
  Fiber::Post Poster() {
    return [this](std::function<void()> job) {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      ready_.notify_one();
    };
  }
  // Runs posted jobs until `done` holds.
  void RunUntil(const std::function<bool()>& done) {
    while (!done()) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !jobs_.empty(); });
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
};

class FiberTest : public ::testing::Test {
 protected:
  FiberTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("idlefarm-fiber-test-" + platform::crypto::RandomString(12, "abcdefghijklmnop"))),
        sqlite_((dir_ / "store.sqlite").string(), 2),
        store_(sqlite_) {
    sqlite_.Write([&](StoreTx& tx) {
      Player p;
      p.openid = "o1";
      p.red = 500;
      id_ = tx.InsertPlayer(p);
    });
  }
  ~FiberTest() override {
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  // A rule that adds to the balance in a write and reads the balance back.
  int64_t AddRed(int64_t red) {
    store_.Write([&](StoreTx& tx) {
      Player p = *tx.FindPlayer(id_);
      if (p.red + red < 0) throw std::runtime_error("not enough");
      p.red += red;
      tx.UpdatePlayer(p);
    });
    int64_t now = 0;
    store_.Read([&](StoreTx& tx) { now = tx.FindPlayer(id_)->red; });
    return now;
  }

  std::filesystem::path dir_;
  SqliteStore sqlite_;
  FiberStore store_;
  int64_t id_ = 0;
  Loop loop_;
};

TEST_F(FiberTest, AWriteSuspendsItsFiberAndTheThreadRunsOthersMeanwhile) {
  std::vector<std::string> steps;
  int finished = 0;
  for (int n : {1, 2}) {
    Fiber::Start(
        [&, n] {
          steps.push_back("start " + std::to_string(n));
          int64_t red = AddRed(n * 10);
          steps.push_back("done " + std::to_string(n) + " at " + std::to_string(red));
          ++finished;
        },
        loop_.Poster());
  }
  // Both started before either write was committed: the first one's wait did not hold the
  // thread.
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0], "start 1");
  EXPECT_EQ(steps[1], "start 2");
  loop_.RunUntil([&] { return finished == 2; });
  EXPECT_EQ(steps.back().substr(steps.back().find(" at ")), " at 530");
  EXPECT_EQ(AddRed(0), 530);  // outside a fiber, a plain write
}

TEST_F(FiberTest, WhatTheWriteThrowsReachesTheRuleAndNothingIsWritten) {
  std::string caught;
  bool finished = false;
  Fiber::Start(
      [&] {
        try {
          AddRed(-1000);
        } catch (const std::runtime_error& e) {
          caught = e.what();
        }
        finished = true;
      },
      loop_.Poster());
  loop_.RunUntil([&] { return finished; });
  EXPECT_EQ(caught, "not enough");
  EXPECT_EQ(AddRed(0), 500);
}

// Many fibers waiting at once, each with its own stack: every one comes back with its own
// locals intact.
TEST_F(FiberTest, ManyWaitingFibersKeepTheirOwnStacks) {
  constexpr int kFibers = 200;
  int finished = 0, intact = 0;
  for (int n = 0; n < kFibers; ++n)
    Fiber::Start(
        [&, n] {
          char mark[256];
          std::fill(std::begin(mark), std::end(mark), static_cast<char>(n));
          AddRed(1);
          intact += std::all_of(std::begin(mark), std::end(mark),
                                [n](char c) { return c == static_cast<char>(n); });
          ++finished;
        },
        loop_.Poster());
  loop_.RunUntil([&] { return finished == kFibers; });
  EXPECT_EQ(intact, kFibers);
  EXPECT_EQ(AddRed(0), 500 + kFibers);
}

}  // namespace
}  // namespace server
