// The server notices on the game's UI: the account warning, freeze and bar panels, the
// forced log-out and the general notice, each opened through the status checks.
#include <gtest/gtest.h>

#include "../ui/UiGameFixture.h"
#include "account/notices/AbnormalView.h"
#include "account/notices/S2CMSGTongYongView.h"
#include "account/notices/S2CMSGView.h"
#include "core/TimeUtil.h"
#include "launch/NoticeViewBindings.h"
#include "platform/engine/Engine.h"

using namespace game;
using platform::GameObject;

namespace {

// Tests here follow one pattern: call a status check on tool, let a few frames pass so the view
// can open, then read texts and active flags from the node tree by path.
class NoticeViewsTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    // After the process reset: the views' declarations and hooks, then the binding scan.
    RegisterNoticeViews();
    game::InitCustomAttributes().Init();
    tool = GameViewTool::Inst();
  }

  // Searches just the two layers that hold the notices and matches a child against the last part
  // of the path. The added slash demands the whole name: a child called "ItemView" would not match
  // "UI/TOP_UI/SignInItemView". Null means the view's object is not in either layer.
  GameObject* View(const char* path) {
    for (UILayer layer : {UILayer::TIP_UP_UI, UILayer::TOP_UI_UP})
      if (GameObject* layerNode = Layer(layer))
        for (const auto& child : layerNode->children())
          if (std::string(path).ends_with("/" + child->name())) return child.get();
    return nullptr;
  }
  GameObject* Node(const char* path, const std::string& child) {
    GameObject* view = View(path);
    return view ? view->FindChild(child) : nullptr;
  }
  std::string TextOf(const char* path, const std::string& child) {
    GameObject* node = Node(path, child);
    auto* text = node ? node->GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // A missing node counts as inactive, and activeSelf reads the node's own flag, not that of its
  // parents.
  bool Active(const char* path, const std::string& child) {
    GameObject* node = Node(path, child);
    return node && node->activeSelf();
  }
  bool Quitting() { return platform::Engine::Current()->quitRequested(); }

  GameViewTool* tool = nullptr;
};

TEST_F(NoticeViewsTest, EachAccountStatusShowsItsOwnPanelWithItsTexts) {
  struct Case {
    int32_t status;
    const char* shown;
    const char* content;
  };
  const Case cases[] = {
      {6, "Warnningbg", "Warnningbg/ScrollView/Viewport/content"},
      {7, "AbnormalTimebg", "AbnormalTimebg/contentTitle/ScrollView/Viewport/content"},
      {8, "Abnormalbg", "Abnormalbg/contentTitle/ScrollView/Viewport/content"},
      {9, "Abnormalbg", "Abnormalbg/contentTitle/ScrollView/Viewport/content"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The cases share one engine, so each starts with the switch on and the previous view hidden,
    // with a second allowed for the hiding to finish.
    ui->ison = true;
    ui->HideView(UIPath::ABNORMALVIEW);
    Seconds(1);
    PopupTexts texts = TextMap<std::string>{{"title", "标题" + std::to_string(c.status)},
                                            {"content", "内容"},
                                            {"freezeTime", "1700000000"},
                                            {"info", "冻结说明"}};
    tool->CheckUserStatus(c.status, texts);
    Frames(2);
    ASSERT_TRUE(ui->IsShow(UIPath::ABNORMALVIEW));
    // Exactly one panel may be active: for status 7, AbnormalTimebg must be on and the other two
    // off.
    for (const char* panel : {"Warnningbg", "AbnormalTimebg", "Abnormalbg"})
      EXPECT_EQ(Active(UIPath::ABNORMALVIEW, panel), std::string(panel) == c.shown) << panel;
    // The status number in the title tells the cases apart. Statuses 8 and 9 use the same panel,
    // so a title left over from 8 would fail the check for 9.
    EXPECT_EQ(TextOf(UIPath::ABNORMALVIEW, std::string(c.shown) + "/title"),
              "标题" + std::to_string(c.status));
    EXPECT_EQ(TextOf(UIPath::ABNORMALVIEW, c.content), "内容");
    EXPECT_TRUE(log.Contains("AbnormalSHOW::::::: "));
  }
}

TEST_F(NoticeViewsTest, TheFrozenPanelShowsTheLocalEndOfTheFreezeAndItsButtonQuits) {
  PopupTexts texts = TextMap<std::string>{
      {"title", "冻结"}, {"content", "c"}, {"freezeTime", "1700000000"}, {"info", "七天后解冻"}};
  EXPECT_TRUE(tool->CheckUserStatus(7, texts));
  Frames(2);
  // The expected text comes from the same formatter the test below examines, so the check holds in
  // whatever time zone the machine uses.
  EXPECT_EQ(TextOf(UIPath::ABNORMALVIEW, "AbnormalTimebg/LineBg/resetTime_P/resetTimeTex"),
            DefaultDateTimeText("1700000000"));
  EXPECT_EQ(TextOf(UIPath::ABNORMALVIEW, "AbnormalTimebg/LineBg"), "七天后解冻");
  EXPECT_FALSE(Quitting());
  Tap(Node(UIPath::ABNORMALVIEW, "AbnormalTimebg/rightBtn"));
  EXPECT_TRUE(Quitting());
}

TEST_F(NoticeViewsTest, TheDateTimeTextFollowsTheLocalClockAndRefusesNonStamps) {
  LocalDateTime t = TimeUtil::StampToDateTime("1700000000");
  auto day = std::chrono::floor<std::chrono::days>(t);
  std::chrono::year_month_day ymd(day);
  std::string text = DefaultDateTimeText("1700000000");
  // The stamp falls on 14 or 15 November 2023 depending on the zone, so the text has to start with
  // "2023/11/". The day is left out of the comparison.
  EXPECT_TRUE(text.starts_with(std::to_string(static_cast<int>(ymd.year())) + "/" +
                               std::to_string(static_cast<unsigned>(ymd.month())) + "/"))
      << text;
  EXPECT_EQ(DefaultDateTimeText("not a stamp"), "");
}

TEST_F(NoticeViewsTest, TheWarningButtonClosesTheViewAndPlayGoesOn) {
  PopupTexts texts = TextMap<std::string>{{"title", "警告"}, {"content", "c"}};
  // The return value separates the statuses: false for the warning, after which play goes on, and
  // true for 7 and 9, whose buttons quit.
  EXPECT_FALSE(tool->CheckUserStatus(6, texts));
  Frames(2);
  Tap(Node(UIPath::ABNORMALVIEW, "Warnningbg/rightBtn"));
  Seconds(1);
  EXPECT_FALSE(ui->IsShow(UIPath::ABNORMALVIEW));
  EXPECT_FALSE(Quitting());
  EXPECT_TRUE(ui->ison);
}

TEST_F(NoticeViewsTest, ABarredPlayersButtonQuits) {
  PopupTexts texts = TextMap<std::string>{{"title", "封禁"}, {"content", "c"}};
  EXPECT_TRUE(tool->CheckUserStatus(9, texts));
  Frames(2);
  Tap(Node(UIPath::ABNORMALVIEW, "Abnormalbg/rightBtn"));
  EXPECT_TRUE(Quitting());
}

TEST_F(NoticeViewsTest, AnUnknownStatusChangesNoPanel) {
  PopupTexts texts = TextMap<std::string>{{"title", "警告"}, {"content", "c"}};
  tool->CheckUserStatus(6, texts);
  Frames(2);
  // Calls the view directly with status 5, past the checks in tool. The panel and title set by
  // status 6 must survive, which shows that the new texts were not applied either.
  View(UIPath::ABNORMALVIEW)
      ->GetComponent<AbnormalView>()
      ->OpenView({int32_t{5}, TextMap<std::string>{{"title", "x"}, {"content", "y"}}});
  EXPECT_TRUE(Active(UIPath::ABNORMALVIEW, "Warnningbg"));
  EXPECT_EQ(TextOf(UIPath::ABNORMALVIEW, "Warnningbg/title"), "警告");
}

TEST_F(NoticeViewsTest, TheLogOutNoticeShowsItsTextsAndQuitsThirtySecondsLater) {
  PopupTexts texts = TextMap<std::string>{{"title", "下线"}, {"content", "已在别处登录"}};
  EXPECT_TRUE(tool->CheckLoginOutStatus(0, texts));
  Frames(2);
  EXPECT_EQ(TextOf(UIPath::S2CMSGVIEW, "bg/title"), "下线");
  EXPECT_EQ(TextOf(UIPath::S2CMSGVIEW, "bg/msg"), "已在别处登录");
  EXPECT_FALSE(ui->IsShow(UIPath::ABNORMALVIEW));
  // Brackets the delay from both sides: nothing at 29 seconds, and the quit has happened by 30.5.
  Seconds(29);
  EXPECT_FALSE(Quitting());
  Seconds(1.5f);
  EXPECT_TRUE(Quitting());
}

TEST_F(NoticeViewsTest, TheLogOutButtonQuitsAtOnce) {
  PopupTexts texts = TextMap<std::string>{{"title", "下线"}, {"content", "c"}};
  tool->CheckLoginOutStatus(0, texts);
  Frames(2);
  // No time is advanced after the tap, so the quit cannot come from the thirty-second countdown.
  Tap(Node(UIPath::S2CMSGVIEW, "bg/rightBtn"));
  EXPECT_TRUE(Quitting());
}

TEST_F(NoticeViewsTest, TheGeneralNoticeShowsItsTextsAndItsButtonTurnsTheSwitchBackOn) {
  PopupTexts texts = TextMap<std::string>{
      {"title", "公告"}, {"subtitle", "维护"}, {"content", "今晚维护"}, {"button", "好的"}};
  EXPECT_TRUE(tool->CheckCommonStatus(1, texts));
  Frames(2);
  // Forcing the switch off here means that finding it on after the tap shows the button's effect,
  // not a value left from opening.
  ui->ison = false;  // as a later blocking check may leave it
  EXPECT_EQ(TextOf(UIPath::S2CMSGTONGYONGVIEW, "bg/title"), "公告");
  EXPECT_EQ(TextOf(UIPath::S2CMSGTONGYONGVIEW, "bg/ImageSub/Text"), "维护");
  EXPECT_EQ(TextOf(UIPath::S2CMSGTONGYONGVIEW, "bg/ImageContent/msg"), "今晚维护");
  EXPECT_EQ(TextOf(UIPath::S2CMSGTONGYONGVIEW, "bg/Button/Text"), "好的");
  Tap(Node(UIPath::S2CMSGTONGYONGVIEW, "bg/Button"));
  Seconds(1);
  EXPECT_TRUE(ui->ison);
  EXPECT_FALSE(ui->IsShow(UIPath::S2CMSGTONGYONGVIEW));
  EXPECT_FALSE(Quitting());
}

}  // namespace
