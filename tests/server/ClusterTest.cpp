// Several server processes on one PostgreSQL: races between processes keep every grant to
// once, and (behind HAProxy) a process killed mid-load or a database restart loses nothing
// that was acknowledged and stops nothing for longer than it takes to come back.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "ServerFixture.h"
#include "ServerProcess.h"
#include "TestPostgres.h"
#include "data/records/CashReplies.h"
#include "data/records/RewardReplies.h"
#include "server/PgStore.h"

namespace server::testing {
namespace {

constexpr std::string_view kAd = "ad0f0e1d2c3b4a5968778695a4b3c2d1e0f";
using Clock = std::chrono::steady_clock;

class ClusterTest : public ServerTest {
 protected:
  ClusterTest() { suiteKind_ = StoreKind::kPostgres; }

  void StartProcesses(int count) {
    nlohmann::json settings = settings_;
    settings["database"] = {{"kind", "postgres"}, {"connection", pgConnection_}, {"poolSize", 8}};
    settings["threads"] = 32;
    for (int i = 0; i < count; ++i)
      processes_.push_back(
          std::make_unique<ServerProcess>(settings, dir_, "server-" + std::to_string(i)));
  }
  Send On(int process, Send send = {}) {
    send.port = processes_[static_cast<size_t>(process) % processes_.size()]->port();
    return send;
  }
  std::string ProcessLogs() {
    std::string text;
    for (size_t i = 0; i < processes_.size(); ++i) {
      std::ifstream in(dir_ / ("server-" + std::to_string(i) + ".log"));
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }
  void TearDown() override {
    processes_.clear();
    ServerTest::TearDown();
  }

  std::vector<std::unique_ptr<ServerProcess>> processes_;
};

TEST_F(ClusterTest, RacesBetweenProcessesGrantOnce) {
  UseSettings(R"({"player": {"startRed": 5000}})");
  clock_.Set(std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count());
  StartProcesses(3);
  Account alice = Register("alice");

  // 50 withdrawals of the first tier, spread over the three processes: one pays.
  std::vector<std::future<Reply>> withdrawals;
  for (int i = 0; i < 50; ++i)
    withdrawals.push_back(std::async(std::launch::async, [&, i] {
      return Post("Game/WithDrawal?verifyinfo=" + V(alice) + "&WithDrawalType=1&WithDrawalID=1",
                  &alice, On(i));
    }));
  EXPECT_EQ(PaidWithdrawals(withdrawals), 1);
  EXPECT_EQ(Sheet(alice).Red, 2000);

  // 20 checks of one video key, spread likewise: one grants.
  Reply first = Post("Game/RewardVideoFirst?verifyinfo=" + V(alice) + "&adId=" + std::string(kAd),
                     &alice, On(0));
  ASSERT_TRUE(first.ok()) << first.text;
  std::string skey = first.Data<game::RewardVideoFirst>().skey;
  int videosBefore = Sheet(alice).RewardRedCount;
  std::vector<std::future<Reply>> checks;
  for (int i = 0; i < 20; ++i)
    checks.push_back(std::async(std::launch::async, [&, i] {
      return CheckVideo(alice, "UIRewardVideo", kAd, skey, On(i, WithRiskToken()));
    }));
  int granted = 0;
  for (auto& future : checks) {
    Reply reply = future.get();
    if (reply.ok())
      ++granted;
    else
      EXPECT_EQ(reply.code(), "2003") << reply.text;
  }
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(Sheet(alice).RewardRedCount, videosBefore - 1);
  EXPECT_EQ(ProcessLogs().find(" 500 "), std::string::npos) << ProcessLogs();
}

// The cluster as run-cluster starts it: HAProxy in front of three processes, on a PostgreSQL
// of the test's own (it is restarted).
class ClusterFailureTest : public ClusterTest {
 protected:
  ClusterFailureTest() : own_(std::make_unique<TestPostgres>()) { postgres_ = own_.get(); }

  void StartHaproxy() {
    std::ifstream in(std::string(IDLEFARM_SOURCE_DIR) + "/config/haproxy.cfg.in");
    std::string config(std::istreambuf_iterator<char>(in), {});
    haproxyPort_ = FreePort();
    std::string servers;
    for (size_t i = 0; i < processes_.size(); ++i)
      servers += "    server s" + std::to_string(i) +
                 " 127.0.0.1:" + std::to_string(processes_[i]->port()) + " check\n";
    config.replace(config.find("bind @BIND@"), 11,
                   "bind 127.0.0.1:" + std::to_string(haproxyPort_));
    config.replace(config.find("@SERVERS@\n"), 10, servers);
    std::ofstream(dir_ / "haproxy.cfg") << config;
    haproxy_ = std::make_unique<ChildProcess>(
        "/usr/sbin/haproxy", std::vector<std::string>{"-db", "-f", (dir_ / "haproxy.cfg").string()},
        dir_ / "haproxy.log");
    if (!WaitForHealth(haproxyPort_)) {
      std::ifstream log(dir_ / "haproxy.log");
      FAIL() << "HAProxy does not answer: " << std::string(std::istreambuf_iterator<char>(log), {});
    }
  }
  void TearDown() override {
    haproxy_.reset();
    ClusterTest::TearDown();
    postgres_ = nullptr;
    own_.reset();
  }

  std::unique_ptr<TestPostgres> own_;
  std::unique_ptr<ChildProcess> haproxy_;
  int haproxyPort_ = 0;
};

// One player saving the game again and again through HAProxy, as fast as answers come.
struct Saver {
  Account account;
  std::atomic<int> attempted = 0;  // the last number sent
  std::atomic<int> acknowledged = 0;
  std::atomic<int> failed = 0;
  std::atomic<int64_t> lastAckAt = 0;  // steady-clock milliseconds
  std::atomic<int64_t> lastFailAt = 0;
  std::mutex mutex;
  std::string failures;  // what the failed requests got, for the test's message
};

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

TEST_F(ClusterFailureTest, KilledProcessAndDatabaseRestartLoseNothingAcknowledged) {
  StartProcesses(3);
  ASSERT_NO_FATAL_FAILURE(StartHaproxy());
  std::vector<std::unique_ptr<Saver>> savers;
  for (int i = 0; i < 8; ++i) {
    savers.push_back(std::make_unique<Saver>());
    savers.back()->account = Register("saver" + std::to_string(i));
  }
  std::atomic<bool> stop = false;
  std::vector<std::thread> load;
  for (auto& saver : savers)
    load.emplace_back([&, s = saver.get()] {
      Send send;
      send.port = haproxyPort_;
      while (!stop) {
        int n = s->attempted + 1;
        s->attempted = n;
        bool ok = false;
        std::string failure;
        try {
          Reply reply =
              Post("Data/Save?verifyinfo=" + V(s->account, true) + "&data=" + std::to_string(n),
                   &s->account, send);
          ok = reply.ok();
          if (!ok) failure = std::to_string(reply.status) + " " + reply.text.substr(0, 60);
        } catch (const std::exception& e) {  // no answer at all
          failure = e.what();
        }
        if (ok) {
          s->acknowledged = n;
          s->lastAckAt = NowMs();
        } else {
          {
            std::lock_guard lock(s->mutex);
            s->failures += "\n  " + std::to_string(NowMs()) + " " + failure;
          }
          s->lastFailAt = NowMs();
          ++s->failed;
          // As the game does, a failed request is sent again after a short pause.
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      }
    });
  // Waits until every saver has `count` more acknowledged saves than in `from` (a few
  // seconds at most); returns whether they all did.
  auto progress = [&](const std::vector<int>& from, int count) {
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      bool all = true;
      for (size_t i = 0; i < savers.size(); ++i)
        all = all && savers[i]->acknowledged >= from[i] + count;
      if (all) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  auto snapshot = [&] {
    std::vector<int> acks;
    for (auto& s : savers) acks.push_back(s->acknowledged);
    return acks;
  };
  auto failures = [&] {
    int total = 0;
    for (auto& s : savers) total += s->failed;
    return total;
  };

  EXPECT_TRUE(progress(snapshot(), 20));
  EXPECT_EQ(failures(), 0);

  // A crash of one process: what it had in hand fails — the requests in flight when it was
  // killed and those that reached it while it died — and nothing after: the rest goes on
  // through the other two.
  int64_t killedAt = NowMs();
  processes_[1]->Kill(SIGKILL);
  int64_t goneAt = NowMs();
  EXPECT_TRUE(progress(snapshot(), 50));
  for (auto& s : savers) {
    std::lock_guard lock(s->mutex);
    if (s->failed > 0) {
      EXPECT_LT(s->lastFailAt - goneAt, 500)
          << "saver " << s->account.userId << " (killed at " << killedAt << ", gone at " << goneAt
          << "):" << s->failures;
    }
  }

  // A restart of PostgreSQL: requests fail while it is down, and every saver is answered
  // again within a few seconds of its return, on the connections the processes reopen.
  int before = failures();
  own_->Stop();
  own_->Start();
  int64_t backAt = NowMs();
  EXPECT_TRUE(progress(snapshot(), 1));
  int64_t slowest = 0;
  for (auto& s : savers) slowest = std::max(slowest, s->lastAckAt.load() - backAt);
  EXPECT_LT(slowest, 5000);
  RecordProperty("answered_again_ms", static_cast<int>(slowest));
  EXPECT_GT(failures(), before);  // the load did meet the outage
  stop = true;
  for (auto& thread : load) thread.join();

  // Nothing acknowledged is lost: each player's saved game is the last save acknowledged, or
  // the one after it whose answer was lost.
  for (auto& s : savers) {
    std::optional<SavedGame> saved;
    store_->Read([&](StoreTx& tx) { saved = tx.GameData(std::stoll(s->account.userId)); });
    ASSERT_TRUE(saved);
    int stored = std::stoi(saved->data);
    EXPECT_GE(stored, s->acknowledged.load());
    EXPECT_LE(stored, s->attempted.load());
  }
}

}  // namespace
}  // namespace server::testing
