// Tips, openers and status checks; the tip view, the currency fly-in and the scrolling notice.
#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "core/PoolManager.h"
#include "data/Paths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "ui/MoveNoticeText.h"
#include "ui/TipMsg.h"
#include "ui/TipMsgItem.h"
#include "ui/TipView.h"
#include "ui/UiNetFeedback.h"
#include "ui/UiSpace.h"

using namespace game;
using platform::GameObject;
using platform::Vector3;

namespace {

// Drives GameViewTool and the overlays around it through the game's UI, then checks which views
// are up and which messages went out. The fixture sets up the UI before it takes the tool's
// instance. Listen records sends in the sent list, which the table tests clear before each row so
// that its size counts one row's messages. Timed effects move on only through Seconds and Frames,
// so each check depends on the time that has passed before it. Player data, settings and pools are
// reached through shared instances, which the tests fill in directly.
class GameViewToolTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    tool = GameViewTool::Inst();
  }
  // Notes every send of `id` with its argument count.
  void Listen(EventMsgID id) {
    MessageManager::Inst()->AddListener(id, [this, id](const MsgArgs& args) {
      sent.push_back({id, args});
    });
  }
  // Holds its own copy of the argument list, because the listener gets the list by reference and
  // the checks run after the dispatch is over.
  struct Sent {
    EventMsgID id;
    MsgArgs args;
  };
  GameViewTool* tool = nullptr;
  std::vector<Sent> sent;
};

TEST_F(GameViewToolTest, TipsRiseFadeAndGoBackToTheirPool) {
  tool->ShowTip("第一条");
  GameObject* tipLayer = Layer(UILayer::TIP_UI);
  ASSERT_EQ(tipLayer->children().size(), 1u);
  GameObject* tip = tipLayer->children()[0].get();
  auto* item = tip->GetComponent<TipMsgItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->tipTex()->text(), "第一条");
  EXPECT_FLOAT_EQ(item->group()->alpha(), 1);
  Vector3 origin = UiSpace::Origin();
  EXPECT_EQ(tip->transform()->position(), origin);

  Seconds(0.2f);
  tool->ShowTip("太快了");  // within the lock time: dropped
  EXPECT_EQ(tipLayer->children().size(), 1u);
  // This makes 0.6 s since the first tip, and the next one is accepted, so the lock time lies
  // between 0.2 and 0.6 s.
  Seconds(0.4f);
  tool->ShowTip("第二条");
  ASSERT_EQ(tipLayer->children().size(), 2u);
  EXPECT_GT(tip->transform()->position().y, origin.y);

  Seconds(2.0f);  // the first tip's 2.5 s are over
  EXPECT_EQ(tip->transform()->parent(), PoolManager::Inst()->transform());
  EXPECT_FLOAT_EQ(item->group()->alpha(), 0);
  // The clock is now at 3.3 s. The second tip, shown at 0.6 s, has also run its 2.5 s, so both are
  // in the pool and the one returned first is handed out first.
  Seconds(0.7f);
  tool->ShowTip("第三条");  // reuses the first tip
  EXPECT_EQ(tip->transform()->parent(), tipLayer->transform());
  EXPECT_EQ(item->tipTex()->text(), "第三条");
  EXPECT_FLOAT_EQ(item->group()->alpha(), 1);
}

TEST_F(GameViewToolTest, StatusChecksFollowTheirTable) {
  using Check = bool (GameViewTool::*)(int32_t, const PopupTexts&);
  struct Case {
    const char* name;
    Check check;
    int32_t status;
    bool content;
    bool isonBefore;
    bool result;
    const char* opens;  // the notice shown afterwards, if any
    bool isonAfter;
  };
  // A false result does not mean that nothing opened: user status 6 shows its notice, returns
  // false and leaves ison on. User 7 and 8 and logout 0 show theirs, return true and turn ison
  // off; common 1 returns true but keeps it on. User 0, logout 3 and common 2 open nothing and
  // turn ison back on. Without content, ison stays as it was, whatever the status.
  const Case cases[] = {
      {"user 6", &GameViewTool::CheckUserStatus, 6, true, true, false, UIPath::ABNORMALVIEW, true},
      {"user 8", &GameViewTool::CheckUserStatus, 8, true, true, true, UIPath::ABNORMALVIEW, false},
      {"user 7", &GameViewTool::CheckUserStatus, 7, true, true, true, UIPath::ABNORMALVIEW, false},
      {"user 0", &GameViewTool::CheckUserStatus, 0, true, false, false, nullptr, true},
      {"user none", &GameViewTool::CheckUserStatus, 8, false, true, false, nullptr, true},
      {"logout 1", &GameViewTool::CheckLoginOutStatus, 1, true, false, false, nullptr, false},
      {"logout 0", &GameViewTool::CheckLoginOutStatus, 0, true, true, true, UIPath::S2CMSGVIEW,
       false},
      {"logout 3", &GameViewTool::CheckLoginOutStatus, 3, true, false, false, nullptr, true},
      {"common 0", &GameViewTool::CheckCommonStatus, 0, true, false, false, nullptr, false},
      {"common 1 on", &GameViewTool::CheckCommonStatus, 1, true, true, true,
       UIPath::S2CMSGTONGYONGVIEW, true},
      {"common 2", &GameViewTool::CheckCommonStatus, 2, true, false, false, nullptr, true},
      {"common none", &GameViewTool::CheckCommonStatus, 1, false, false, false, nullptr, false},
  };
  Listen(EventMsgID::EVENT_ILLEGALUSER);
  Listen(EventMsgID::EVENT_TongYong);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    log.Clear();
    // Each row starts with the three notices closed. The row's own ison value is set only after
    // the two frames, so that the closing cannot change what the check starts from.
    ui->ison = true;
    for (const char* notice :
         {UIPath::ABNORMALVIEW, UIPath::S2CMSGVIEW, UIPath::S2CMSGTONGYONGVIEW})
      ui->HideView(notice);
    Frames(2);
    ui->ison = c.isonBefore;

    PopupTexts content;
    // A default-constructed PopupTexts stands for a missing content, which must be logged and must
    // open nothing.
    if (c.content) content = TextMap<std::string>{{"title", "提示"}, {"content", "账号异常"}};
    EXPECT_EQ((tool->*c.check)(c.status, content), c.result);
    EXPECT_EQ(ui->ison, c.isonAfter);
    EXPECT_EQ(log.Contains("内容为空！！！！！"), !c.content);
    if (c.opens) {
      EXPECT_TRUE(ui->IsShow(c.opens));
      // Listeners for both notice events are active, so a size of 1 also shows that a status does
      // not send the other event as well. The status comes first and the texts second.
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(ArgAs<int32_t>(sent[0].args, 0), c.status);
      EXPECT_EQ(ArgPtr<TextMap<std::string>>(sent[0].args, 1)->At("content"), "账号异常");
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
}

TEST_F(GameViewToolTest, ABlockingNoticeStopsEveryLaterOpening) {
  PopupTexts content = TextMap<std::string>{{"title", "t"}, {"content", "c"}};
  EXPECT_TRUE(tool->CheckUserStatus(8, content));
  EXPECT_TRUE(ui->IsShow(UIPath::ABNORMALVIEW));
  ui->ShowMidView(UIPath::CHIPVIEW);
  // Status 8 has turned ison off. The half second gives the chip view time to appear if the
  // request were let through.
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsShow(UIPath::CHIPVIEW));
}

TEST_F(GameViewToolTest, TheNetworkLayerShowsItsTipsNoticesAndNoNetViewThroughTheUi) {
  UiNetFeedback::InstallForGame();
  // Current is read after the install, so the reference is to the UI's feedback and not to
  // whatever was there before.
  NetFeedback& feedback = NetFeedback::Current();
  feedback.ShowTip("服务器繁忙");
  ASSERT_EQ(Layer(UILayer::TIP_UI)->children().size(), 1u);
  EXPECT_EQ(Layer(UILayer::TIP_UI)->children()[0]->GetComponent<TipMsgItem>()->tipTex()->text(),
            "服务器繁忙");
  feedback.ShowNoNetView();
  Seconds(0.1f);
  EXPECT_TRUE(ui->IsShow(UIPath::MAINVIEWTIPNONET));
  PopupTexts content = TextMap<std::string>{{"title", "t"}, {"content", "c"}};
  EXPECT_TRUE(feedback.CheckUserStatus(8, content));
  EXPECT_TRUE(ui->IsShow(UIPath::ABNORMALVIEW));
  // The installed feedback outlives this test's UI unless it is taken out here, and later tests
  // would then call into it.
  NetFeedback::Install(nullptr);
}

// An enum class does not convert to other types by itself, so passing this one shows that the
// reward openers accept a kind they do not know.
enum class TestRewardKind { Video = 3 };

TEST_F(GameViewToolTest, OpenersOpenTheirViewsWithTheirEvents) {
  struct Case {
    const char* path;
    EventMsgID event;
    std::function<void()> open;
    size_t args;
  };
  const Case cases[] = {
      {UIPath::REWARDVIEW, EventMsgID::EVENT_GAME_GET_REWARD,
       [this] { tool->ShowReward(std::string("data"), TestRewardKind::Video); }, 2},
      {UIPath::CHIPREWARDVIEW, EventMsgID::EVENT_GAME_GET_CHIPREWARD,
       [this] { tool->ShowChipReward(1); }, 1},
      {UIPath::TURNTABLEREWARDVIEW, EventMsgID::EVENT_GAME_CHIPTURNTABLE,
       [this] { tool->ShowChipTurnTableView(2); }, 1},
      {UIPath::PROMPTREFRESHVIEW, EventMsgID::EVENT_GAME_GET_PROMPTHIPREWARD,
       [this] { tool->ShowChipPRefreshView(3); }, 1},
      {UIPath::ADDREDENVELOPEVIEW, EventMsgID::EVENT_GAME_ADD_REDREWARD,
       [this] { tool->ShowAddRedReward(TestRewardKind::Video); }, 2},
      {UIPath::PRIVACYAGREEMENTVIEW, EventMsgID::EVENT_PA_USER,
       [this] { tool->ShowPA_View("ttt"); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    sent.clear();
    // Listeners of earlier rows stay active. Each row has an event of its own, so one opening
    // still adds one entry.
    Listen(c.event);
    c.open();
    Seconds(0.5f);
    EXPECT_TRUE(ui->IsShow(c.path));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args.size(), c.args);
  }
  // After the loop, sent holds the messages of the last row. The privacy view must therefore stay
  // last in the table, or these two checks would read another view's arguments.
  EXPECT_EQ(ArgAs<std::string>(sent[0].args, 0), "ttt");
  EXPECT_FALSE(sent[0].args[1].has_value());  // no follow-up given
}

TEST_F(GameViewToolTest, ConditionalOpenersLookAtThePlayerAndTheStore) {
  auto& user = Global::Inst()->userData.sUserData;
  // The player has no wheel turns yet, so the request is dropped; a single turn is enough to open
  // the view.
  tool->ShowTurnTableView();
  Frames(1);
  EXPECT_FALSE(ui->IsShow(UIPath::TURNTABLEVIEW));
  user.LuckyWheelCount = 1;
  tool->ShowTurnTableView();
  EXPECT_TRUE(ui->IsShow(UIPath::TURNTABLEVIEW));

  // Set before both attempts, so that cDailyOpen is the only thing that differs between the
  // refused opening and the accepted one.
  user.QueryTimes = 2;
  tool->ShowDailyRewardView();  // daily rewards switched off
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsShow(UIPath::DAILYREWARDVIEW));
  Global::Inst()->gameConfig.cDailyOpen = 1;
  tool->ShowDailyRewardView();  // replaces the wheel on the middle layer
  Seconds(0.5f);
  EXPECT_TRUE(ui->IsShow(UIPath::DAILYREWARDVIEW));
  EXPECT_FALSE(ui->IsShow(UIPath::TURNTABLEVIEW));

  DataManager::Inst()->SaveIntValue(DataKeys::GETPriv, 1);  // agreed already
  tool->ShowPA_View("ttt");
  Frames(1);
  EXPECT_FALSE(ui->IsShow(UIPath::PRIVACYAGREEMENTVIEW));
}

TEST_F(GameViewToolTest, TheTipViewRisesAndClosesOrWaitsForItsCloseButton) {
  ui->ShowTipView(UIPath::TIPVIEW);
  auto* view = ui->GetViewObject<TipView>(UIPath::TIPVIEW);
  ASSERT_NE(view, nullptr);
  // The view is opened first and gets its text by message afterwards. With the text alone it rises
  // and closes by itself, and its close button stays off.
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_TIP, {std::string("提示")});
  EXPECT_EQ(view->warnningTex()->text(), "提示");
  EXPECT_FALSE(view->closeBtn()->interactable());
  Seconds(2.6f);
  EXPECT_FALSE(ui->IsShow(UIPath::TIPVIEW));
  // The moved background is back at its starting point, ready for the next tip, since the same
  // view object is used again below.
  EXPECT_EQ(view->msgBg()->transform()->position(), UiSpace::Origin());

  GameObject* parent = GameObject::Create("holder", Layer(UILayer::TOP_UI)->transform());
  ui->ShowTipView(UIPath::TIPVIEW);
  // The second argument makes the tip wait for its button, and the third is the transform that the
  // view is moved under.
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_TIP,
                                      {std::string("请关闭"), true, parent->transform()});
  EXPECT_EQ(view->transform()->parent(), parent->transform());
  EXPECT_TRUE(view->closeBtn()->interactable());
  Seconds(3.0f);
  EXPECT_TRUE(ui->IsShow(UIPath::TIPVIEW));  // no rise: it waits
  Tap(view->gameObject()->FindChild("Close"));
  EXPECT_FALSE(ui->IsShow(UIPath::TIPVIEW));
  // Closing also undoes the waiting mode: isAnimation is on again and the view is back under the
  // tip layer, so a later tip with only a text behaves as the first one did.
  EXPECT_TRUE(view->isAnimation);
  EXPECT_EQ(view->transform()->parent(), Layer(UILayer::TIP_UI)->transform());
}

// A fly-in animator that notes what it is asked.
class NotingCollect : public platform::Component, public ICurrencyCollect {
 public:
  void SetUICurrencyCollect(platform::Transform* parent) override { layer = parent; }
  void PlayCollect(const UIAnimationParams& p) override { bursts.push_back(p); }
  // This time decides when the layer is given back: at 1.4 s nothing has happened yet, at 1.6 s
  // the redraw has been sent and the layer is in its pool.
  float GetAniTime() const override { return 1.5f; }
  platform::Transform* layer = nullptr;
  std::vector<UIAnimationParams> bursts;
};

TEST_F(GameViewToolTest, CollectedCurrenciesFlyToTheHudOnAPooledLayerAboveTheBase) {
  // The pooled layer's animator comes with the reward popup; a noting one stands in here.
  GameObject* templ = LoadManager::Inst()->LoadTemplateAndInstantiate(UIAniTools::kFlyLayerPool);
  templ->AddComponent<NotingCollect>();
  // One spawn and despawn leaves an instance with the noting animator in the pool. PlayUIAnimation
  // then takes that instance, which is why the test can go on using this pointer.
  GameObject* parked =
      PoolManager::Inst()->SceneObjectSpawn(UIAniTools::kFlyLayerPool, templ, nullptr, true);
  PoolManager::Inst()->SceneObjectDespawn(UIAniTools::kFlyLayerPool, parked);

  GameObject* red = GameObject::Create("red", Layer(UILayer::BASE_UI)->transform());
  red->transform()->SetPosition({100, 1800, 0});
  // Only the first of the five targets is set. A currency whose target is null flies to the UI
  // origin instead.
  UIAniTools::Inst()->SetR_D_E_Position(red->transform(), nullptr, nullptr, nullptr, nullptr);
  int redraws = 0;
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_REFREUSERDATA,
                                      [&](const MsgArgs&) { ++redraws; });

  UIAniTools::Inst()->PlayUIAnimation({{CollectType::Red, 0}, {CollectType::Chip, 200}});
  auto* animator = parked->GetComponent<NotingCollect>();
  ASSERT_EQ(animator->bursts.size(), 2u);
  // A value of 0 still makes a burst, with maxCount 2, while 200 gives 12.
  EXPECT_EQ(animator->bursts[0].maxCount, 2);
  EXPECT_EQ(animator->bursts[0].target, (Vector3{100, 1800, 0}));
  EXPECT_EQ(animator->bursts[1].maxCount, 12);
  EXPECT_EQ(animator->bursts[1].target, UiSpace::Origin());  // no chip counter set
  EXPECT_EQ(animator->layer, parked->transform());

  GameObject* root = ui->Canvas();
  EXPECT_EQ(parked->transform()->parent(), root->transform());
  // One place after the base layer draws the flying icons over it but below the layers that
  // follow.
  EXPECT_EQ(parked->transform()->GetSiblingIndex(),
            Layer(UILayer::BASE_UI)->transform()->GetSiblingIndex() + 1);
  auto* rt = dynamic_cast<platform::RectTransform*>(parked->transform());
  // Anchors at opposite corners stretch the layer over its parent, so its size must come out as
  // the whole 1080×1920.
  EXPECT_EQ(rt->anchorMin(), (platform::Vector2{0, 0}));
  EXPECT_EQ(rt->anchorMax(), (platform::Vector2{1, 1}));
  EXPECT_EQ(rt->rect().size(), (platform::Vector2{1080, 1920}));
  EXPECT_EQ(parked->transform()->position(), UiSpace::Origin());
  EXPECT_EQ(parked->GetComponent<platform::HorizontalLayoutGroup>()->childAlignment,
            platform::TextAnchor::MiddleCenter);

  // A chip burst moves the layer half a screen down; a red one back.
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_ChangePosFly, {CollectType::Chip});
  EXPECT_EQ(rt->anchoredPosition(), (platform::Vector2{0, -960}));
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_ChangePosFly, {CollectType::Red});
  EXPECT_EQ(rt->anchoredPosition(), (platform::Vector2{0, 0}));

  Seconds(1.4f);
  EXPECT_EQ(redraws, 0);
  Seconds(0.2f);
  // Two bursts end in one redraw, not one for each currency.
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(parked->transform()->parent(), PoolManager::Inst()->transform());

  animator->bursts.clear();
  // One invalid entry cancels the whole batch: the valid red entry after it does not fly either.
  UIAniTools::Inst()->PlayUIAnimation({{CollectType::Count, 0}, {CollectType::Red, 5}});
  EXPECT_TRUE(animator->bursts.empty());
  EXPECT_TRUE(log.Contains("类型错误，不能是  Count"));
}

TEST_F(GameViewToolTest, AScrollingNoticeReentersFromTheRightOnceItHasLeft) {
  GameObject* strip = GameObject::Create("strip", Layer(UILayer::MIDDLE_UI)->transform());
  platform::EnsureRectTransform(*strip)->SetSizeDelta({600, 60});
  GameObject* label = GameObject::Create("Text", strip->transform());
  platform::EnsureRectTransform(*label)->SetSizeDelta({200, 60});
  label->AddComponent<platform::Text>()->SetFontSize(40);
  auto* notice = strip->AddComponent<MoveNoticeText>();
  notice->SetNoticeTextPath("Text");
  notice->RegisterBroadcast("ABCD");  // 4 × 22 = 88 wide
  // The strip is 600 wide and centred, so its left edge is at -300. The label has to go a further
  // 88, its own width, before its last letter is out: -388.
  EXPECT_FLOAT_EQ(notice->MoveEndPoint(), -300 - 88);
  float x0 = label->transform()->localPosition().x;
  Frames(10);  // 10 fixed steps of 2
  EXPECT_NEAR(label->transform()->localPosition().x, x0 - 20, 1e-3);
  // With 200 more steps the exact place is left open. The label only has to be between the end
  // point and the strip's right edge, 600 / 2 = 300.
  Frames(200);
  EXPECT_GT(label->transform()->localPosition().x, -388);
  EXPECT_LE(label->transform()->localPosition().x, 300);
}

TEST(TipMsgTexts, PlaceholdersAreFilledIn) {
  // The same placeholder takes a number here and a text below.
  EXPECT_EQ(TipMsg::Format(TipMsg::NOT_Lock, 5), "到5级才能解锁");
  EXPECT_EQ(TipMsg::Format(TipMsg::LV, "12"), "LV.12");
}

}  // namespace
