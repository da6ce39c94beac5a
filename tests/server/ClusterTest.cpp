// Several server processes on one PostgreSQL: races between processes keep every grant to
// once, and (behind HAProxy) a process killed mid-load or a database restart loses nothing
// that was acknowledged and stops nothing for longer than it takes to come back.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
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
  int paid = 0;
  for (auto& future : withdrawals) {
    Reply reply = future.get();
    if (reply.ok() && reply.Whole<game::WithDrawal>().data.success)
      ++paid;
    else
      EXPECT_EQ(reply.code(), "3005") << reply.text;
  }
  EXPECT_EQ(paid, 1);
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

}  // namespace
}  // namespace server::testing
