// The update and consent screens: the package download with its progress and the installer
// hand-over, the privacy agreement with its web page panel, and the permission explanation.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/BindResource.h"
#include "data/Paths.h"
#include "launch/ScreenViewBindings.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WebView.h"
#include "session/SessionFixture.h"
#include "startup/boot/OAIDTEST.h"
#include "startup/screens/APView.h"
#include "startup/screens/PrivacyAgreementView.h"
#include "startup/screens/ScreenControllers.h"
#include "startup/screens/UserInfoWebView.h"
#include "startup/screens/VerUpdateView.h"
#include "ui/UILayer.h"

using namespace game;
using platform::GameObject;
using platform::HttpMethod;

namespace session_test {
namespace {

// Shared set-up for the screen cases. A path is bound twice, with priority 0 for the view and 1
// for its controller, and both must be in place before a case shows the screen. Child gives null
// when there is no view object, so cases look nodes up after the show call.
class ScreensTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    BindUtil::Bind({UIPath::VERUPDATEVIEW, 0}, BindClass::Of<VerUpdateView>());
    BindUtil::Bind({UIPath::VERUPDATEVIEW, 1}, BindClass::Of<VerUpdateViewController>());
    BindUtil::Bind({UIPath::PRIVACYAGREEMENTVIEW, 0}, BindClass::Of<PrivacyAgreementView>());
    BindUtil::Bind({UIPath::PRIVACYAGREEMENTVIEW, 1},
                   BindClass::Of<PrivacyAgreementViewController>());
    BindUtil::Bind({UIPath::APVIEW, 0}, BindClass::Of<APView>());
    BindUtil::Bind({UIPath::APVIEW, 1}, BindClass::Of<APViewController>());
    UserInfoWebView::SetUrl("");
  }
  GameObject* ViewNode(const char* path) { return ui->GetViewObject(path); }
  GameObject* Child(const char* path, const char* child) {
    GameObject* view = ViewNode(path);
    return view ? view->FindChild(child) : nullptr;
  }
  // The default decides what a check proves: read with default 2, a result of 1 must have been
  // stored, and read with default 0, a result of 2 must have been.
  static int Int(const char* key, int def = 0) {
    return DataManager::Inst()->GetIntValue(key, def);
  }
};

// ---- Version update ----------------------------------------------------------------------

class VerUpdateTest : public ScreensTest {
 protected:
  // The screen takes its parameters by position: package address, message, action to run after the
  // download, and file to save to. apkPath is filled first because the action and the last
  // parameter both use it. The half second lets the screen open.
  void Open() {
    apkPath = Fram::Utils::GetVersionPath();
    ui->ShowViewWithListener(
        UILayer::TOP_UI_UP, UIPath::VERUPDATEVIEW, EventMsgID::EVENT_UPDATE_GAME,
        {std::string(kApk), std::string("有新版本"),
         std::function<void()>([this] { installs.push_back(std::filesystem::exists(apkPath)); }),
         apkPath});
    Seconds(0.5f);
    view = ViewNode(UIPath::VERUPDATEVIEW)->GetComponent<VerUpdateView>();
  }
  platform::Button* UpdateButton() {
    return Child(UIPath::VERUPDATEVIEW, "bg/updateBtn")->GetComponent<platform::Button>();
  }
  float Fill() {
    return Child(UIPath::VERUPDATEVIEW, "bg/progressBg/progress")
        ->GetComponent<platform::Image>()
        ->fillAmount();
  }
  static constexpr const char* kApk = "http://127.0.0.1:9666/download/idlefarm.apk";
  std::string apkPath;
  std::vector<bool> installs;  // whether the package was on disk at each install call
  VerUpdateView* view = nullptr;
};

// The reply is delayed by 10 and the loop runs 14 frames, long enough to see both a partly filled
// bar and the finished download.
TEST_F(VerUpdateTest, TheDownloadShowsItsProgressAndThenHandsThePackageOver) {
  net.On(HttpMethod::Get, kApk).Reply(200, std::string(64 * 1024, 'A')).After(10);
  Open();
  EXPECT_EQ(Child(UIPath::VERUPDATEVIEW, "bg/msg")->GetComponent<platform::Text>()->text(),
            "有新版本");
  EXPECT_FLOAT_EQ(Fill(), 0);
  Tap(Child(UIPath::VERUPDATEVIEW, "bg/updateBtn"));
  EXPECT_FALSE(UpdateButton()->interactable());
  std::vector<float> seen;
  for (int i = 0; i < 14; ++i) {
    Frames(1);
    seen.push_back(Fill());
  }
  // seen[4] is the bar after the fifth frame, about halfway through the delay, so it must lie
  // strictly between empty and full. The sorted check accepts equal neighbouring frames but fails
  // if the bar falls back.
  EXPECT_GT(seen[4], 0);
  EXPECT_LT(seen[4], 1);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(installs, (std::vector<bool>{true}));
  EXPECT_FALSE(UpdateButton()->interactable());  // stays off: the installer takes over
}

// The request count is read while the first reply is still pending, so it shows that the second
// press sent nothing. The 25 frames then outlast the delay of 20, and the action must have run
// once, not twice.
TEST_F(VerUpdateTest, ASecondPressWhileDownloadingDoesNothing) {
  net.On(HttpMethod::Get, kApk).Reply(200, "apk").After(20);
  Open();
  Tap(Child(UIPath::VERUPDATEVIEW, "bg/updateBtn"));
  Tap(Child(UIPath::VERUPDATEVIEW, "bg/updateBtn"));
  EXPECT_EQ(net.RequestsTo(kApk).size(), 1u);
  Frames(25);
  EXPECT_EQ(installs.size(), 1u);
}

TEST_F(VerUpdateTest, AFailedDownloadNeverInstallsAndOffersTheButtonAgain) {
  struct Case {
    const char* name;
    std::function<void(platform::ScriptedTransport::Route&)> script;
  } cases[] = {
      {"network", [](auto& r) { r.NetworkError("Connection refused"); }},
      {"http 404", [](auto& r) { r.Reply(404, "not found"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    net.ClearRequests();
    c.script(net.On(HttpMethod::Get, kApk));
    // The screen is opened in the first pass and kept for the second, so the second failure meets
    // whatever the first left behind. The script is set before this because the request must find
    // its answer ready.
    if (!view) Open();
    installs.clear();
    UpdateButton()->SetInteractable(true);
    view->UpdateGame();
    Frames(5);
    EXPECT_TRUE(installs.empty());
    EXPECT_TRUE(UpdateButton()->interactable());
    EXPECT_FLOAT_EQ(Fill(), 0);
    // A 404 brings a body too, and that text must not end up on disk as a package.
    EXPECT_FALSE(std::filesystem::exists(apkPath));
  }
  // The retry that works installs.
  net.On(HttpMethod::Get, kApk).Reply(200, "apk").After(2);
  // A tap this time, not a direct call, so it also shows that the button works again after the
  // failures.
  Tap(Child(UIPath::VERUPDATEVIEW, "bg/updateBtn"));
  Frames(5);
  EXPECT_EQ(installs, (std::vector<bool>{true}));
}

// The third parameter is the number 42 where the screen expects an action. The view must leave
// callBack empty, still download and save the file, and not call the empty function at the end,
// since calling an empty std::function throws.
TEST_F(VerUpdateTest, TheCloseButtonQuitsAndAnActionOfTheWrongKindIsSkipped) {
  net.On(HttpMethod::Get, kApk).Reply(200, "apk");
  ui->ShowViewWithListener(UILayer::TOP_UI_UP, UIPath::VERUPDATEVIEW, EventMsgID::EVENT_UPDATE_GAME,
                           {std::string(kApk), std::string("m"), 42, dataDir + "/a.apk"});
  Seconds(0.5f);
  auto* v = ViewNode(UIPath::VERUPDATEVIEW)->GetComponent<VerUpdateView>();
  EXPECT_FALSE(v->callBack);
  Tap(Child(UIPath::VERUPDATEVIEW, "bg/updateBtn"));
  Frames(3);  // downloads, and has nothing to run
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/a.apk"));
  Tap(Child(UIPath::VERUPDATEVIEW, "bg/close"));
  EXPECT_TRUE(engine->quitRequested());
}

// ---- Privacy agreement -------------------------------------------------------------------

class PrivacyTest : public ScreensTest {
 protected:
  void Offer() {
    GameViewTool::Inst()->ShowPA_View(std::string("ttt"), [this] { ++followUps; });
    Seconds(0.5f);
  }
  platform::CanvasGroup* Panel() {
    return Child(UIPath::PRIVACYAGREEMENTVIEW, "Description")
        ->GetComponent<platform::CanvasGroup>();
  }
  platform::WebView* Web() {
    return Child(UIPath::PRIVACYAGREEMENTVIEW, "Description")->GetComponent<platform::WebView>();
  }
  int followUps = 0;
};

// Accepting stores 1 under GETPriv and refusing stores 2; the second offer in this case must stay
// closed because of that 1.
TEST_F(PrivacyTest, AcceptingClosesRunsTheFollowUpAndIsRemembered) {
  Offer();
  ASSERT_TRUE(ui->IsShow(UIPath::PRIVACYAGREEMENTVIEW));
  EXPECT_TRUE(log.Contains("PrivacyAgreementView: "));
  EXPECT_TRUE(log.Contains("***********  ttt"));
  Tap(Child(UIPath::PRIVACYAGREEMENTVIEW, "bg/HideBtn"));
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsShow(UIPath::PRIVACYAGREEMENTVIEW));
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(Int(DataKeys::GETPriv, 2), 1);
  Offer();  // a later start: accepted once, never offered again
  EXPECT_FALSE(ui->IsShow(UIPath::PRIVACYAGREEMENTVIEW));
}

TEST_F(PrivacyTest, RefusingQuitsAndTheNextStartAsksAgain) {
  Offer();
  Tap(Child(UIPath::PRIVACYAGREEMENTVIEW, "bg/CloseBtn"));
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(Int(DataKeys::GETPriv), 2);
  EXPECT_EQ(followUps, 0);
  EXPECT_TRUE(log.Contains("退出游戏"));
  // The next start: a fresh engine over the same data folder.
  TearDown();
  const std::string keep = dataDir;
  // The second start is built by hand inside the case. The framework's own TearDown closes it at
  // the end, so set-ups and tear-downs stay paired.
  SetUp();
  EXPECT_EQ(Int(DataKeys::GETPriv, 2), 2);
  Offer();
  EXPECT_TRUE(ui->IsShow(UIPath::PRIVACYAGREEMENTVIEW));
  (void)keep;
}

TEST_F(PrivacyTest, ThePolicyPageOpensInThePanelAndClosesAgain) {
  Offer();
  EXPECT_FLOAT_EQ(Panel()->alpha(), 0);
  // A panel at alpha 0 is still there; if it caught raycasts it would swallow taps meant for the
  // buttons below it.
  EXPECT_FALSE(Panel()->blocksRaycasts);
  EXPECT_EQ(Web()->url(), kBase + "privacyPolicy");
  Tap(Child(UIPath::PRIVACYAGREEMENTVIEW, "bg/APBtn"));
  EXPECT_FLOAT_EQ(Panel()->alpha(), 1);
  EXPECT_TRUE(Panel()->interactable());
  EXPECT_TRUE(Web()->visible());
  // The last call scrolls to the top, so a page read before and reopened starts at its beginning.
  EXPECT_EQ(Web()->calls().back(),
            (platform::WebView::Call{"EvaluateJavaScript", "window.scrollTo(0, 0)"}));
  Tap(Child(UIPath::PRIVACYAGREEMENTVIEW, "Description/closeWeb"));
  EXPECT_FLOAT_EQ(Panel()->alpha(), 0);
  EXPECT_FALSE(Web()->visible());
  EXPECT_TRUE(ui->IsShow(UIPath::PRIVACYAGREEMENTVIEW));  // still to be answered
  EXPECT_EQ(followUps, 0);
}

TEST_F(PrivacyTest, ThePanelSaysWhileThePageLoadsAndWhyItFailedWithARetry) {
  net.On(HttpMethod::Get, kBase + "privacyPolicy").Reply(500, "oops", "text/html").After(3);
  Offer();
  Tap(Child(UIPath::PRIVACYAGREEMENTVIEW, "bg/APBtn"));
  auto* status =
      Child(UIPath::PRIVACYAGREEMENTVIEW, "Description/webStatus")->GetComponent<platform::Text>();
  GameObject* retry = Child(UIPath::PRIVACYAGREEMENTVIEW, "Description/webRetry");
  Seconds(0.5f);
  EXPECT_EQ(Web()->state(), platform::WebLoadState::Failed);
  EXPECT_EQ(status->text(), "页面加载失败：服务器出错（HTTP 500）\n请检查网络后点击“重试”");
  EXPECT_TRUE(retry->activeInHierarchy());

  // The new answer must be in place before the retry is tapped. Its delay of 30 keeps the load
  // pending over the next two frames, which leaves time to see the loading text.
  net.On(HttpMethod::Get, kBase + "privacyPolicy")
      .Reply(200, "<h1>隐私政策</h1>", "text/html")
      .After(30);
  Tap(retry);
  Frames(2);
  EXPECT_EQ(status->text().rfind("正在加载…", 0), 0u) << status->text();
  EXPECT_FALSE(retry->activeSelf());
  Seconds(1);
  EXPECT_EQ(Web()->state(), platform::WebLoadState::Loaded);
  EXPECT_EQ(status->text(), "");
}

// Screen size and address are set before the component exists, so its first frame works from them.
// On a 1080 by 2160 screen the expected margins leave 1080 - 50 - 50 = 980 by 2160 - 200 - 200 =
// 1760 for the page.
TEST_F(ScreensTest, TheWebPageMarginsFollowTheScreensShape) {
  platform::Screen::SetSize(1080, 2160);
  UserInfoWebView::SetUrl("https://example.test/privacyPolicy");
  auto* node = GameObject::Create("page");
  auto* page = node->AddComponent<UserInfoWebView>();
  Frames(1);
  const auto& m = page->webView->margins();
  EXPECT_EQ((std::vector<int>{m.left, m.top, m.right, m.bottom}),
            (std::vector<int>{50, 200, 50, 200}));
  EXPECT_EQ(page->webView->url(), "https://example.test/privacyPolicy");
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Error, "INIT :::  Left:50  Top:200   Right:50  Bottom:200"));
  Frames(1);  // loaded once only
  int loads = 0;
  for (auto& call : page->webView->calls()) loads += call.method == "LoadUrl";
  EXPECT_EQ(loads, 1);
}

// ---- Permission explanation ----------------------------------------------------------------

TEST_F(ScreensTest, ThePermissionScreenIsRememberedAtOnceAndItsButtonStartsTheCollection) {
  auto* huawei = GameObject::Create("HuaWei");
  auto* oadi = huawei->AddComponent<OAIDTEST>();
  // The collection object travels as a show parameter. The screen must hold on to it until the
  // button is pressed, hence started() is 0 before the tap and 1 after.
  ui->ShowViewWithListener(UILayer::TOP_UI_UP, UIPath::APVIEW, EventMsgID::EVENT_AP, {oadi});
  Seconds(0.5f);
  EXPECT_EQ(Int(DataKeys::PERMISSION), 1);  // before any answer
  EXPECT_EQ(oadi->started(), 0);
  Tap(Child(UIPath::APVIEW, "bg/rightBtn"));
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsShow(UIPath::APVIEW));
  EXPECT_EQ(oadi->started(), 1);
}

TEST_F(ScreensTest, APermissionScreenWithoutTheServiceObjectJustCloses) {
  ui->ShowViewWithListener(UILayer::TOP_UI_UP, UIPath::APVIEW, EventMsgID::EVENT_AP,
                           {std::string("not the service")});
  Seconds(0.5f);
  Tap(Child(UIPath::APVIEW, "bg/rightBtn"));
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsShow(UIPath::APVIEW));
}

// Needs no engine, so it is a plain TEST. The current entries are copied out first, because Clear
// empties the table they live in and the end of the case adds them back.
TEST(ScreenViewsTest, TheScreensAreBoundToTheirPathsFromCode) {
  const std::vector<BindResourceTable::Entry> saved = BindResourceTable::Entries();
  BindResourceTable::Clear();
  RegisterSessionViews();
  RegisterSessionViews();  // a registration run again declares nothing new
  const auto& entries = BindResourceTable::Entries();
  // Three screens with a view and a controller make 6; a second registration that added again
  // would give 12. The names are compared unsorted, so the order of registration counts too.
  ASSERT_EQ(entries.size(), 6u);
  std::vector<std::string> names;
  for (const auto& entry : entries)
    names.push_back(entry.declaration.Path + "#" + std::to_string(entry.declaration.Priority));
  EXPECT_EQ(names, (std::vector<std::string>{std::string(UIPath::VERUPDATEVIEW) + "#0",
                                             std::string(UIPath::VERUPDATEVIEW) + "#1",
                                             std::string(UIPath::PRIVACYAGREEMENTVIEW) + "#0",
                                             std::string(UIPath::PRIVACYAGREEMENTVIEW) + "#1",
                                             std::string(UIPath::APVIEW) + "#0",
                                             std::string(UIPath::APVIEW) + "#1"}));
  // The table is process-wide: leave it as the other tests expect it.
  BindResourceTable::Clear();
  for (const auto& entry : saved) BindResourceTable::Add(entry);
}

}  // namespace
}  // namespace session_test
