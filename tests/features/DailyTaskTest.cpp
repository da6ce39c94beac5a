// The daily tasks: progress reports, claims paid once, the progress chests, the day change
// and the task save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FeatureFixture.h"
#include "ads/AdHooks.h"
#include "ads/AdMgr.h"
#include "ads/RewardView.h"
#include "ads/UICurrencyCollect.h"
#include "data/Paths.h"
#include "features/DailyTaskView.h"
#include "features/FeatureHooks.h"
#include "features/TaskManager.h"
#include "launch/LayerHooks.h"
#include "net/HttpManager.h"
#include "session/GameManager.h"

using namespace game;

namespace features_test {
namespace {

// The tests start the task system from a table of three tasks built with this helper, then report
// game actions and claim rewards as the game would. A report raises a task's count, a finished
// task can be claimed, and a claim that the server pays credits the player through the reward
// popup and moves the day's progress, which opens chests. Counts, claims and opened chests are
// kept in the player's record, so the tests check that record beside what the view shows. `Start`
// has to run before reports and before the view is opened.
TaskModel Task(int32_t id, int32_t target, int32_t reward, int32_t share, const char* type) {
  TaskModel m;
  m.taskID = id;
  m.taskName = "task" + std::to_string(id);
  m.taskDescription = "do " + std::to_string(id);
  m.targetAmount = target;
  m.rawardAmount = reward;
  m.taskProgress = share;
  m.rewardType = type;
  return m;
}

// The task managers, the hooks and the player's data are global and would carry over from one test
// to the next, so the managers and feature hooks are reset both before and after each test.
class DailyTaskTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    TaskManager::ResetForTests();
    MesManager::ResetForTests();
    InstallLayerHooks();    // the session's task hooks, as the launch sets them
    FeatureHooks::Reset();  // no videos unless a case plays them
    DataManager::Inst();    // the save events' listener
    GameManager::Inst();
    // The numbers are id, target count, reward amount and share of the day's progress in percent:
    // task 20000 needs 3 reports, pays 50 and adds 20 %.
    table.taskModels = {Task(20000, 3, 50, 20, "D"), Task(10001, 2, 30, 15, "E"),
                        Task(10002, 1, 10, 10, "D")};
    net.On(HttpMethod::Post, kBase + "/Game/NormalGetRes").Reply(200, Envelope(R"({"Success":1})"));
    // This prefix route answers the other posts under the base address with an empty object, so
    // that a test only has to script the requests it is about.
    net.OnPrefix(HttpMethod::Post, kBase).Reply(200, Envelope("{}"));
    // The reward popup, which credits what the server granted.
    UICurrencyCollect::Register();
    BindUtil::Bind({UIPath::REWARDVIEW, 0}, BindClass::Of<RewardView>());
    BindUtil::Bind({UIPath::REWARDVIEW, 1}, BindClass::Of<RewardViewController>());
  }
  int32_t Diamonds() { return Global::Inst()->userData.sUserData.Diamond; }
  // Closes the reward popup as the player does, and lets the next one open.
  void ClosePopup() {
    ui->HideView(UIPath::REWARDVIEW);
    Seconds(1);
  }
  void TearDown() override {
    FeatureHooks::Reset();
    FeatureTest::TearDown();
    TaskManager::ResetForTests();
    MesManager::ResetForTests();
  }
  // The start-up with the player's record as it stands.
  void Start() {
    Fram::Utils::InitCUserDataTaskList(table, false);
    TaskManager::Inst()->InitFromTable(table);
  }
  // A game action's report, as the farm and the video flow send it.
  void Report(const std::string& id, int amount = 1) {
    // The count changes before the message goes out, so a view that redraws on the message finds
    // the new value.
    MesManager::Inst()->Check(id, amount);
    MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASKDATA, {id});
  }
  CUserData& Client() { return Global::Inst()->userData.cUserData; }
  TaskModel& Record(int32_t id) {
    // The reference points into the live task list, which exists only after `Start`. An unknown id
    // throws and so fails the test at once.
    for (auto& m : Global::Inst()->taskList->taskModels)
      if (m.taskID == id) return m;
    throw std::runtime_error("no task");
  }
  DailyTaskItem* Rows() {
    auto* view = ui->GetViewObject<DailyTaskView>(UIPath::DAILYTASKVIEW);
    return view ? view->taskTable.get() : nullptr;
  }
  DailyTaskViewController* Controller() {
    return ui->GetViewObject<DailyTaskViewController>(UIPath::DAILYTASKVIEW);
  }
  // The rows' task ids in list order.
  std::vector<std::string> RowOrder() {
    std::vector<std::string> ids;
    auto* content = Rows()->gameObject()->FindChild("Viewport/Content");
    // The order of the child objects is the order on screen. Children without a `TaskItem` are
    // passed over.
    for (auto& child : content->children())
      if (auto* row = child->GetComponent<TaskItem>()) ids.push_back(row->taskID);
    return ids;
  }
  // One entry for each chest from the lowest share to the highest. True means it can be clicked:
  // its share is reached and it has not been opened yet.
  std::vector<bool> ChestsOpen() {
    std::vector<bool> open;
    for (auto& chest : Controller()->progressRewads)
      open.push_back(chest->rewardBtn->interactable());
    return open;
  }

  TaskList table;
};

TEST_F(DailyTaskTest, ReportsCountUpToTheTargetAndFinishRisesToTheTop) {
  Start();
  Open(UIPath::DAILYTASKVIEW);
  EXPECT_EQ(RowOrder(), (std::vector<std::string>{"20000", "10001", "10002"}));
  Report("10002", -5);  // counts never go below 0
  EXPECT_EQ(Record(10002).nowAmount, 0);
  Report("20000");
  Report("20000");
  EXPECT_EQ(Rows()->Row("20000")->buttonImg->sprite(), "WeiDaBiao");
  EXPECT_FALSE(Rows()->Row("20000")->rewardBtn->interactable());
  // Task 20000 began at the top of the list, so finding it in front would prove little. Finishing
  // 10002 in between gives another row a reason to be there.
  Report("10002");
  Report("20000");
  EXPECT_EQ(Rows()->Row("20000")->buttonImg->sprite(), "LingQu");
  EXPECT_TRUE(Rows()->Row("20000")->rewardBtn->interactable());
  EXPECT_EQ(RowOrder().front(), "20000");
  Report("20000");  // past the target the stored count stays there
  EXPECT_EQ(Record(20000).nowAmount, 3);
  EXPECT_EQ(Client().gDailyTaskProgressArr[20000], 3);
  EXPECT_FLOAT_EQ(Rows()->Row("20000")->progress->slider->fillAmount(), 1.0f);
  Report("99999");  // unknown ids change nothing
  EXPECT_EQ(Record(10001).nowAmount, 0);
}

TEST_F(DailyTaskTest, AConfirmedVideoCountsForTheVideoTaskAndIsSaved) {
  AdHooks::Reset();
  // The reset above also removed the hooks that the set-up had installed, so they are installed
  // once more; without them a confirmed video would reach no task.
  InstallLayerHooks();  // the ads' task report, as the launch sets it
  Start();
  AdMgr::TaskFun(RewardVideoCheckBack{});
  AdMgr::TaskFun(RewardVideoCheckBack{});
  EXPECT_EQ(Record(20000).nowAmount, 2);
  EXPECT_EQ(Client().gDailyTaskProgressArr[20000], 2);
  EXPECT_EQ(Record(10001).nowAmount, 0);
  AdHooks::Reset();
}

TEST_F(DailyTaskTest, AClaimPaysThroughTheServerOnceAndAdvancesTheDay) {
  Start();
  // A progress of 0.4 opens the first two chests, at 20 and 40 %. The claim adds this task's 20 %,
  // which makes 0.6 and opens the third.
  Client().TaskProgress = 0.4f;
  Global::Inst()->userData.sUserData.Diamond = 100;
  Open(UIPath::DAILYTASKVIEW);
  for (int i = 0; i < 3; ++i) Report("20000");
  EXPECT_EQ(ChestsOpen(), (std::vector<bool>{true, true, false, false, false}));
  net.ClearRequests();
  TaskItem* row = Rows()->Row("20000");
  Tap(row->rewardBtn->gameObject());
  Frames(10);

  auto sent = Sent("/Game/NormalGetRes");
  ASSERT_EQ(sent.size(), 1u);
  const std::string body = BodyJson(sent[0]);
  EXPECT_NE(body.find(R"("Type":"DailyTaskNormalReward")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("ResType":"1")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("Num":"50")"), std::string::npos) << body;
  // The reward popup shows and credits the server's grant.
  EXPECT_TRUE(ui->IsShow(UIPath::REWARDVIEW));
  EXPECT_EQ(Diamonds(), 150);
  EXPECT_EQ(Client().gDailyTaskReceiveArr[20000], 1);
  EXPECT_FLOAT_EQ(Client().TaskProgress, 0.6f);
  EXPECT_EQ(row->buttonImg->sprite(), "TaskYiLingQu");
  EXPECT_FALSE(row->rewardBtn->interactable());
  EXPECT_EQ(RowOrder().back(), "20000");
  EXPECT_EQ(ChestsOpen(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FLOAT_EQ(Controller()->taskRawardProgress->value(), 0.6f);

  // A second claim of the same task pays nothing.
  row->Reward();
  // `Reward` was called directly because the button is disabled by now, so what is tested is the
  // method's own refusal. The frames give a wrong second request time to go out.
  Frames(10);
  EXPECT_EQ(Sent("/Game/NormalGetRes").size(), 1u);
  EXPECT_FLOAT_EQ(Client().TaskProgress, 0.6f);
}

TEST_F(DailyTaskTest, TwoQuickClaimsAreBothCredited) {
  Start();
  Global::Inst()->userData.sUserData.Diamond = 100;
  Open(UIPath::DAILYTASKVIEW);
  for (int i = 0; i < 3; ++i) Report("20000");
  Report("10002");
  // Both claimed before the first answer is back: the second popup waits for the first.
  net.On(HttpMethod::Post, kBase + "/Game/NormalGetRes")
      .Reply(200, Envelope(R"({"Success":1})"))
      .After(5);
  Tap(Rows()->Row("20000")->rewardBtn->gameObject());
  Frames(1);  // the list puts the claimed row last
  Tap(Rows()->Row("10002")->rewardBtn->gameObject());
  Frames(10);
  EXPECT_EQ(Sent("/Game/NormalGetRes").size(), 2u);
  ASSERT_TRUE(ui->IsShow(UIPath::REWARDVIEW));
  // Both answers are in, but only the first 50 is credited: a grant is added when its popup shows.
  // Closing that popup brings up the second and raises 150 to 160.
  EXPECT_EQ(Diamonds(), 150);
  ClosePopup();
  ASSERT_TRUE(ui->IsShow(UIPath::REWARDVIEW)) << "the second grant is shown in its turn";
  EXPECT_EQ(Diamonds(), 160);
  ClosePopup();
  EXPECT_FALSE(ui->IsShow(UIPath::REWARDVIEW));
  EXPECT_EQ(Diamonds(), 160);
}

TEST_F(DailyTaskTest, AClaimTheServerRefusesOrNeverAnswersCanBeClaimedAgain) {
  struct Case {
    const char* what;
    std::function<void(platform::ScriptedTransport::Route&)> answer;
  };
  const Case cases[] = {
      {"refused", [](auto& r) { r.Reply(200, R"({"code":"4001","msg":"领取失败","data":null})"); }},
      {"lost", [](auto& r) { r.NetworkError("Connection reset"); }},
      {"not paid", [](auto& r) { r.Reply(200, Envelope(R"({"Success":0})")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One test runs all three cases, so the fixture is torn down and set up by hand to give each a
    // fresh player, fresh managers and fresh routes.
    TearDown();
    SetUp();
    // Without retries the first failure is final, so the lost answer is settled within the two
    // seconds waited below.
    HttpManager::Inst()->SetRetry(0);
    Start();
    Client().TaskProgress = 0.4f;
    Global::Inst()->userData.sUserData.Diamond = 100;
    Open(UIPath::DAILYTASKVIEW);
    for (int i = 0; i < 3; ++i) Report("20000");
    c.answer(net.On(HttpMethod::Post, kBase + "/Game/NormalGetRes"));
    TaskItem* row = Rows()->Row("20000");
    Tap(row->rewardBtn->gameObject());
    Seconds(2);
    EXPECT_FALSE(ui->IsShow(UIPath::REWARDVIEW));
    EXPECT_EQ(Diamonds(), 100);
    // Claimable again, as before the tap: nothing of the claim is kept.
    EXPECT_EQ(row->buttonImg->sprite(), "LingQu");
    EXPECT_TRUE(row->rewardBtn->interactable());
    EXPECT_EQ(Client().gDailyTaskReceiveArr[20000], 0);
    EXPECT_FLOAT_EQ(Client().TaskProgress, 0.4f);
    EXPECT_FLOAT_EQ(Controller()->taskRawardProgress->value(), 0.4f);
    // The next try is paid.
    net.On(HttpMethod::Post, kBase + "/Game/NormalGetRes").Reply(200, Envelope(R"({"Success":1})"));
    // The same button is tapped again to show that the failed claim left no lock behind. This time
    // 100 becomes 150 and 0.4 becomes 0.6, as if the first try had not happened.
    Tap(row->rewardBtn->gameObject());
    Frames(10);
    EXPECT_TRUE(ui->IsShow(UIPath::REWARDVIEW));
    EXPECT_EQ(Diamonds(), 150);
    EXPECT_EQ(Client().gDailyTaskReceiveArr[20000], 1);
    EXPECT_FLOAT_EQ(Client().TaskProgress, 0.6f);
  }
}

TEST_F(DailyTaskTest, PastAFullBarAClaimStillPaysButAddsNoProgress) {
  Start();
  // The progress is above the full bar before the claim. The task's 10 % is not added, and the
  // value is not cut back to 1 either.
  Client().TaskProgress = 1.2f;
  Open(UIPath::DAILYTASKVIEW);
  Report("10002");
  Tap(Rows()->Row("10002")->rewardBtn->gameObject());
  Frames(10);
  EXPECT_EQ(Sent("/Game/NormalGetRes").size(), 1u);
  EXPECT_FLOAT_EQ(Client().TaskProgress, 1.2f);
}

TEST_F(DailyTaskTest, ChestsShowTheirShareAndOpenWithTheirVideoKind) {
  Start();
  Client().TaskProgress = 1.0f;
  std::vector<sEventType> played;
  FeatureHooks::Get().playRewardVideo = [&](sEventType type, std::function<void()> onReward) {
    played.push_back(type);
    onReward();
    return true;
  };
  Open(UIPath::DAILYTASKVIEW);
  std::vector<std::string> numbers;
  for (auto& chest : Controller()->progressRewads) numbers.push_back(chest->numText->text());
  EXPECT_EQ(numbers, (std::vector<std::string>{"20", "40", "60", "80", "100"}));
  EXPECT_EQ(ChestsOpen(), (std::vector<bool>(5, true)));
  // Index 4 is the 100 % chest and plays a different kind from the 20 % one. The third click must
  // leave no entry in `played`.
  Controller()->progressRewads[4]->Click();
  Controller()->progressRewads[0]->Click();
  Controller()->progressRewads[0]->Click();  // opened chests stay closed
  EXPECT_EQ(played, (std::vector<sEventType>{sEventType::DailyTaskRewardVideo,
                                             sEventType::DailyTaskNormalReward}));
  EXPECT_EQ(ChestsOpen(), (std::vector<bool>{false, true, true, true, false}));
  EXPECT_EQ(Client().gDailyTaskProgressClickArr[1.0f], 1);
  EXPECT_EQ(Client().gDailyTaskProgressClickArr[0.2f], 1);
}

TEST_F(DailyTaskTest, ANewDayResetsCountsClaimsChestsAndTasks) {
  Start();
  Open(UIPath::DAILYTASKVIEW);
  Report("10002");
  Tap(Rows()->Row("10002")->rewardBtn->gameObject());
  Report("20000", 2);
  Client().gDailyTaskProgressClickArr[0.2f] = 1;
  // The login time is stored as text in seconds; taking off 86400 puts it exactly one day before
  // the test's clock.
  Client().LoginTime = std::to_string(wall.Now() - 86400);
  // A claimed task leaves the manager, though its row stays in the view. The new day has to bring
  // it back, which is checked again below.
  ASSERT_EQ(TaskManager::Inst()->Find("10002"), nullptr);  // claimed

  Fram::Utils::ClearThatDayData();
  Frames(2);

  for (auto& [id, count] : Client().gDailyTaskProgressArr) EXPECT_EQ(count, 0) << id;
  for (auto& [id, flag] : Client().gDailyTaskReceiveArr) EXPECT_EQ(flag, 0) << id;
  // The entries are set to zero, not removed: there is still one for each of the three tasks, and
  // one for each of the five chests.
  EXPECT_EQ(Client().gDailyTaskProgressArr.size(), 3u);
  EXPECT_FLOAT_EQ(Client().TaskProgress, 0.0f);
  ASSERT_EQ(Client().gDailyTaskProgressClickArr.size(), 5u);
  for (auto& [mark, flag] : Client().gDailyTaskProgressClickArr) EXPECT_EQ(flag, 0) << mark;
  ASSERT_NE(TaskManager::Inst()->Find("10002"), nullptr);
  EXPECT_EQ(TaskManager::Inst()->Find("20000")->taskConditions.front().nowAmount, 0);
  // The open view keeps one row per task, showing the fresh tasks.
  EXPECT_EQ(RowOrder().size(), 3u);
  EXPECT_EQ(Rows()->Row("10002")->buttonImg->sprite(), "WeiDaBiao");
  Report("10002");
  EXPECT_TRUE(Rows()->Row("10002")->rewardBtn->interactable());
}

TEST_F(DailyTaskTest, StoredCountsApplyWithinTheTable) {
  // A saved map longer than the table (a table that lost tasks) is read within the table.
  Client().gDailyTaskProgressArr = {{20000, 2}, {10001, 1}, {10002, 0}, {10003, 4}, {10004, 1}};
  Client().gDailyTaskReceiveArr = {{20000, 0}, {10001, 0}, {10002, 1}, {10003, 0}, {10004, 0}};
  std::filesystem::create_directories(dataDir);
  // The saved record holds five ids while the table has three, so 10003 and 10004 have no task to
  // go to.
  DataManager::Inst()->Data().SaveData(Paths::DataPath(), Client());
  Start();
  EXPECT_EQ(Record(20000).nowAmount, 2);
  EXPECT_EQ(Record(10001).nowAmount, 1);
  EXPECT_EQ(Record(10002).nowAmount, 99);  // claimed counts as complete
  Open(UIPath::DAILYTASKVIEW);
  EXPECT_EQ(Rows()->Row("10002")->buttonImg->sprite(), "TaskYiLingQu");
  EXPECT_EQ(RowOrder().back(), "10002");
}

TEST_F(DailyTaskTest, TheTaskSaveFileRoundTrips) {
  Start();
  Report("20000", 2);
  EXPECT_TRUE(std::filesystem::exists(Paths::taskDataPath()));
  // A copy is needed, because the global list is dropped below before the comparison.
  TaskList saved = *Global::Inst()->taskList;

  TaskManager::ResetForTests();
  MesManager::ResetForTests();
  Global::Inst()->taskList.reset();
  // The managers and the list in memory are gone, so the count of 2 can only come back from the
  // save file.
  TaskManager::Inst()->InitFromTable(table);
  EXPECT_EQ(*Global::Inst()->taskList, saved);
  EXPECT_EQ(TaskManager::Inst()->Find("20000")->taskConditions.front().nowAmount, 2);
  // The blank list still equals the table, so the restored counts have not leaked into it.
  EXPECT_EQ(TaskManager::Inst()->NullTaskList(), table);
}

}  // namespace
}  // namespace features_test
