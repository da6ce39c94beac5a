// The three middle-layer offers: each asks for its own video, the reward popup shows and
// credits the grant, the close button, the banner shift, and the crab reset.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "BonusFixture.h"

namespace bonus_test {
namespace {

using game::sEventType;

// Ties a view to the event its video is reported under and to the local position its "bg" has when
// no banner shifts it. The position is compared exactly, so it has to match the view's own rest
// position.
struct Offer {
  const char* path;
  sEventType event;
  platform::Vector3 rest;
};

// The diamond panel rests at the origin and the crab panel 100 units higher, so the tests cover a
// zero and a non-zero rest position.
const Offer kDiamond{UIPath::ADDDIAMONDVIEW, sEventType::GetDiamondRewardVideo, {0, 0, 0}};
const Offer kCrab{UIPath::CRABADDREWARDVIEW, sEventType::GetCrab, {0, 100, 0}};

class BonusPopupTest : public BonusTest {
 protected:
  // Opens an offer as its opener does: the HUD's diamond button and the crab's capture bar
  // open the view; a found red envelope comes with its event and object.
  void OpenOffer(const char* path, sEventType event) {
    // Wrapping the pointer in a string_view compares the characters; comparing two char pointers
    // would compare addresses instead.
    if (std::string_view(path) == UIPath::ADDREDENVELOPEVIEW) {
      // The event matters in this branch alone: the other views are opened by path and know their
      // event themselves. No object is passed, so nothing is held or removed while the offer is
      // open.
      game::GameViewTool::Inst()->ShowAddRedReward(event);
      Seconds(0.4f);
    } else {
      ShowMid(path);
    }
  }
};

// Runs five grants in one session, so player totals, ad calls and server checks add up from case
// to case while the popup's figures start again.
TEST_F(BonusPopupTest, EachOfferAsksForItsOwnEventAndTheRewardPopupShowsTheGrant) {
  struct Case {
    const char* path;
    sEventType event;
    const char* name;
  };
  // The red-envelope view appears three times with different events. This shows that its event
  // comes from the opening and is not fixed in the view or left over from the case before.
  const Case cases[] = {
      {UIPath::ADDDIAMONDVIEW, sEventType::GetDiamondRewardVideo, "GetDiamondRewardVideo"},
      {UIPath::ADDREDENVELOPEVIEW, sEventType::BuildingRewardVideo, "BuildingRewardVideo"},
      {UIPath::ADDREDENVELOPEVIEW, sEventType::LittleAnimalRewardVideo, "LittleAnimalRewardVideo"},
      {UIPath::ADDREDENVELOPEVIEW, sEventType::CrabBubbleRewardVideo, "CrabBubbleRewardVideo"},
      {UIPath::CRABADDREWARDVIEW, sEventType::GetCrab, "GetCrab"},
  };
  // Expected running totals. After the third case they stand at 360 red and 21 diamonds.
  int32_t red = 0, diamond = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptVideoReward(R"({"Red":120,"Diamond":7,"Exp":0,"RewardRedCount":20})");
    OpenOffer(c.path, c.event);
    ASSERT_TRUE(Open(c.path));
    Tap(c.path, "bg/rewardBtn");
    Seconds(0.6f);  // the video's key, the video, the server's check, the hide animation
    // The pointer difference is the index of the case, so the first case expects 1 video and the
    // fifth expects 5. It works because c is a reference into the array; a copy would have an
    // unrelated address.
    EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), static_cast<size_t>(&c - cases + 1));

    EXPECT_EQ(CheckedEvents().back(), c.name);
    EXPECT_FALSE(Open(c.path)) << "the granted reward hides the offer";
    ASSERT_TRUE(PopupOpen()) << "the reward popup shows the grant";
    red += 120;
    diamond += 7;
    EXPECT_EQ(Player().Red, red);
    EXPECT_EQ(Player().Diamond, diamond);
    // The popup holds this grant alone while the player holds the sum: in the second case 120 here
    // against 240 in Player().Red.
    EXPECT_EQ(Popup()->Red, 120);
    EXPECT_EQ(Popup()->Diamond, 7);
    EXPECT_EQ(taskReports.back(), "20000:1") << "the watched video counts for the daily task";

    // The popup has to be gone before the next round, or its PopupOpen() check would pass on the
    // old one.
    ui()->HideView(UIPath::REWARDVIEW);
    Seconds(0.5f);
  }
  // The loop looked at the newest check alone; the total proves that no case sent a second one.
  EXPECT_EQ(CheckedEvents().size(), 5u);
}

// Opens the three views in turn and leaves each by its close button. The ad and request counts are
// read after the loop, so they cover all three.
TEST_F(BonusPopupTest, TheCloseButtonHidesWithoutAVideo) {
  for (const Offer& o :
       {kDiamond, kCrab,
        Offer{UIPath::ADDREDENVELOPEVIEW, sEventType::BuildingRewardVideo, {0, 100, 0}}}) {
    SCOPED_TRACE(o.path);
    OpenOffer(o.path, o.event);
    ASSERT_TRUE(Open(o.path));
    Tap(o.path, "bg/Close");
    // Longer than the 0.2 s hide animation, so the view has left its layer when it is checked.
    Seconds(0.3f);
    EXPECT_FALSE(Open(o.path));
    // The node can still be looked up after hiding: the view is kept inactive, not destroyed.
    EXPECT_FALSE(Node(o.path, "bg")->activeInHierarchy());
  }
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0u);
  EXPECT_TRUE(Bodies("Game/RewardVideoCheck").empty());
}

// Goes through two refusals on the same open view, first a missing video and then a used-up
// allowance, and ends by showing that the close button still works after them.
TEST_F(BonusPopupTest, ARefusedVideoLeavesTheOfferOpen) {
  ShowMid(UIPath::ADDDIAMONDVIEW);
  Tap(UIPath::ADDDIAMONDVIEW, "bg/rewardBtn");  // no video loaded yet
  EXPECT_EQ(tips, std::vector<std::string>{game::AdMgr::kTipNotReady});
  Seconds(0.5f);
  EXPECT_TRUE(Open(UIPath::ADDDIAMONDVIEW));

  // Without this the second comparison would also find the first refusal's tip.
  tips.clear();
  game::GameViewTool::Inst()->notCanShowTip = false;
  // With the video loaded just below, the zero allowance is the one reason left to refuse, and the
  // expected tip changes accordingly.
  game::Global::Inst()->rewardRedCount = 0;
  VideoReady();
  auto* view = View<game::AddDiamondView>(UIPath::ADDDIAMONDVIEW);
  ASSERT_NE(view, nullptr);
  // Called directly instead of tapped, because the test needs the returned value: false means that
  // no video was started.
  EXPECT_FALSE(view->RewardBtn());
  EXPECT_EQ(tips, std::vector<std::string>{game::AdMgr::kTipNoAllowance});
  Seconds(0.5f);
  EXPECT_TRUE(Open(UIPath::ADDDIAMONDVIEW));
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0u);
  Tap(UIPath::ADDDIAMONDVIEW, "bg/Close");
  Seconds(0.3f);
  EXPECT_FALSE(Open(UIPath::ADDDIAMONDVIEW));
}

// A null record stands for a reward callback that brought nothing; the offer must stay open and
// the crabs must not be reset.
TEST_F(BonusPopupTest, ACallWithoutARecordDoesNothing) {
  ShowMid(UIPath::CRABADDREWARDVIEW);
  int resets = 0;
  // The lambda refers to a local counter, so the hook must not be called after this test has
  // returned.
  game::BonusHooks::Get().crabResetPos = [&] { ++resets; };
  View<game::CrabAddRewardView>(UIPath::CRABADDREWARDVIEW)->OnReward(nullptr);
  Seconds(0.3f);
  EXPECT_TRUE(Open(UIPath::CRABADDREWARDVIEW));
  EXPECT_EQ(resets, 0);
}

TEST_F(BonusPopupTest, TheCrabVideoHidesTheOfferAndResetsTheCrabs) {
  int resets = 0;
  // Filled inside the hook, since the order of hiding and resetting can't be told from the state
  // afterwards.
  bool hiddenFirst = false;
  game::BonusHooks::Get().crabResetPos = [&] {
    ++resets;
    // The hide has begun (the view leaves the layer once its hide animation has run).
    hiddenFirst = !View<game::CrabAddRewardView>(UIPath::CRABADDREWARDVIEW)->isUIAnimationComplete;
  };
  ScriptVideoReward(R"({"Red":300,"RewardRedCount":20})");
  ShowMid(UIPath::CRABADDREWARDVIEW);
  Tap(UIPath::CRABADDREWARDVIEW, "bg/rewardBtn");
  Seconds(0.6f);
  // Exactly one reset for one video; a second call from the hide would show here.
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(hiddenFirst);
  EXPECT_EQ(CheckedEvents(), std::vector<std::string>{"GetCrab"});
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(Player().Red, 300);
}

// Sets no crabResetPos, so the reward path has to check the hook before calling it and still hide
// the view.
TEST_F(BonusPopupTest, WithoutACrabHookTheCrabVideoStillHidesTheOffer) {
  ScriptVideoReward(R"({"Red":300,"RewardRedCount":20})");
  ShowMid(UIPath::CRABADDREWARDVIEW);
  Tap(UIPath::CRABADDREWARDVIEW, "bg/rewardBtn");
  Seconds(0.6f);
  EXPECT_FALSE(Open(UIPath::CRABADDREWARDVIEW));
  EXPECT_TRUE(PopupOpen());
}

class BannerShiftTest : public BonusPopupTest {
 protected:
  // The base fixture goes first because the fake network and the player used below belong to it.
  // The reply is registered before the ads load, so it is ready when the record is sent.
  void SetUp() override {
    BonusPopupTest::SetUp();
    // The banner-shown record's reply carries the permissions again.
    net.OnPrefix(platform::HttpMethod::Post, ads_test::kBase + "Event/Record")
        .Reply(200, ads_test::Envelope(R"({"BannerStatus":1,"InterStatus":0})"));
    // The same value as in the reply; a differing reply would change the permission while a test
    // runs.
    Player().BannerStatus = 1;
    game::AdSdkInit::Inst()->LoadFirstAds();
    Frames(2);
  }
};

TEST_F(BannerShiftTest, APanelMovesAwayFromTheBannerAndBackAfterTheHideAnimation) {
  const Offer offers[] = {
      kDiamond, kCrab, {UIPath::ADDREDENVELOPEVIEW, sEventType::BuildingRewardVideo, {0, 100, 0}}};
  for (const Offer& o : offers) {
    for (int rate : {10, 0}) {  // a top banner, then a bottom one
      SCOPED_TRACE(std::string(o.path) + (rate ? " top" : " bottom"));
      game::Global::Inst()->gameConfig.cTopBannerRate = rate;
      game::BannerAd::ResetForTests();
      OpenOffer(o.path, o.event);
      ASSERT_TRUE(game::Global::Inst()->isHaveBanner);
      platform::RectTransform* bg = Rect(o.path, "bg");
      // The panel moves by half the offset in the opposite direction: a top banner gives y = -360,
      // a bottom one y = 360. The rest height isn't added, so the crab panel, resting at 100, also
      // lands on exactly -360 or 360; x and z are kept.
      const int32_t offset = rate == 10 ? 720 : -720;
      EXPECT_EQ(bg->localPosition(), (platform::Vector3{o.rest.x, -offset / 2.f, o.rest.z}));

      Tap(o.path, "bg/Close");
      // Checked before the wait: the banner goes when hiding starts, whereas the panel returns
      // after the animation.
      EXPECT_FALSE(game::Global::Inst()->isHaveBanner) << "hiding hides the banner";
      EXPECT_EQ(ads->bannerState(ads_test::kBannerPlacement), platform::BannerState::Hidden);
      Seconds(0.3f);  // the hide animation's 0.2 s
      EXPECT_EQ(bg->localPosition(), o.rest);
      // The close left this banner hidden. Removing and loading it again gives the next round a
      // fresh one to show.
      ads->RemoveBanner(ads_test::kBannerPlacement);
      ads->LoadBanner(ads_test::kBannerPlacement);
      Frames(2);
    }
  }
}

TEST_F(BannerShiftTest, WithoutABannerThePanelStaysAtRest) {
  // Takes back the permission granted in SetUp, and has to come before the opening, which decides
  // on the shift.
  Player().BannerStatus = 0;
  ShowMid(UIPath::ADDDIAMONDVIEW);
  EXPECT_FALSE(game::Global::Inst()->isHaveBanner);
  EXPECT_EQ(Rect(UIPath::ADDDIAMONDVIEW, "bg")->localPosition(), kDiamond.rest);
  ShowMid(UIPath::CRABADDREWARDVIEW);  // the crab offer takes the middle layer's place
  Seconds(0.3f);
  EXPECT_FALSE(Open(UIPath::ADDDIAMONDVIEW));
  EXPECT_EQ(Rect(UIPath::CRABADDREWARDVIEW, "bg")->localPosition(), kCrab.rest);
}

// Leaves through the reward instead of the close button, to show that the put-back belongs to
// hiding and not to one button.
TEST_F(BannerShiftTest, AGrantedVideoAlsoPutsThePanelBack) {
  game::Global::Inst()->gameConfig.cTopBannerRate = 10;
  ScriptVideoReward(R"({"Diamond":30,"RewardRedCount":20})");
  ShowMid(UIPath::ADDDIAMONDVIEW);
  // The pointer is used again after the view is hidden, which relies on the view object being
  // kept.
  platform::RectTransform* bg = Rect(UIPath::ADDDIAMONDVIEW, "bg");
  EXPECT_EQ(bg->localPosition().y, -360);
  Tap(UIPath::ADDDIAMONDVIEW, "bg/rewardBtn");
  Seconds(0.8f);
  EXPECT_FALSE(Open(UIPath::ADDDIAMONDVIEW));
  EXPECT_EQ(bg->localPosition(), kDiamond.rest);
  EXPECT_EQ(Player().Diamond, 30);
}

// The prefab files as the code expects them: the parts each view looks up, and "bg" resting
// where the code puts it back (the hide animation also returns it to where the file has it).
class BonusPrefabTest : public ::testing::Test {
 protected:
  static nlohmann::json Load(const std::string& path) {
    // A missing file leaves an unreadable stream and parse throws, so the test fails instead of
    // passing on empty data.
    std::ifstream in(std::string(IDLEFARM_SOURCE_ASSETS) + "/Resources/" + path + ".json");
    return nlohmann::json::parse(in);
  }
  // The node at a child path below the root, or null.
  static const nlohmann::json* Find(const nlohmann::json& root, const std::string& path) {
    // The result points into root, so the caller has to keep the parsed document in a variable for
    // as long as it uses the node.
    const nlohmann::json* node = &root;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t slash = path.find('/', start);
      // For "bg/rewardBtn" the first round takes "bg" (slash at 2) and the second starts at 3 and
      // finds no slash. The count is then huge and substr cuts it at the end of the string, giving
      // "rewardBtn".
      const std::string name = path.substr(start, slash - start);
      const nlohmann::json* next = nullptr;
      if (auto children = node->find("children"); children != node->end())
        for (const auto& child : *children)
          if (child.value("name", "") == name) {
            // The first child of that name wins; later siblings with the same name are not
            // searched.
            next = &child;
            break;
          }
      if (!next) return nullptr;
      node = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return node;
  }
  static bool Has(const nlohmann::json* node, const std::string& type) {
    // Accepting null lets a Find result be passed straight in: a missing node and a missing
    // component both give false.
    if (!node || !node->contains("components")) return false;
    for (const auto& c : node->at("components"))
      if (c.value("type", "") == type) return true;
    return false;
  }
};

TEST_F(BonusPrefabTest, TheMiddleOffersHaveTheirPartsAndRestWhereTheCodePutsThemBack) {
  const std::pair<const char*, platform::Vector3> offers[] = {
      {UIPath::ADDDIAMONDVIEW, game::AddDiamondView::kRestPosition},
      {UIPath::ADDREDENVELOPEVIEW, game::AddRedEnvelopeView::kRestPosition},
      {UIPath::CRABADDREWARDVIEW, game::CrabAddRewardView::kRestPosition}};
  for (const auto& [path, rest] : offers) {
    SCOPED_TRACE(path);
    const nlohmann::json root = Load(path);
    const nlohmann::json* bg = Find(root, "bg");
    ASSERT_NE(bg, nullptr);
    // Just x and y are compared, as the file stores a two-element position. The JSON library
    // compares numbers by value, so 100 in the file equals 100.0 here.
    EXPECT_EQ(bg->at("rect").at("pos"), nlohmann::json::array({rest.x, rest.y}));
    EXPECT_TRUE(Has(bg, "UIAnimation"));
    EXPECT_TRUE(Has(Find(root, "bg/rewardBtn"), "Button"));
    EXPECT_TRUE(Has(Find(root, "bg/Close"), "Button"));
    bool hideTweener = false;
    // This component is looked for on the root, not on "bg", and an absent HideTweener counts as
    // false.
    for (const auto& c : root.at("components"))
      if (c.value("type", "") == "ViewTweeners") hideTweener = c.value("HideTweener", false);
    EXPECT_TRUE(hideTweener) << "the hide animation runs, and with it the put-back's wait";
  }
}

TEST_F(BonusPrefabTest, TheAutoOfferAndTheAdTipsHaveTheirParts) {
  const nlohmann::json autoOpen = Load(UIPath::AUTOOPENVIEW);
  EXPECT_TRUE(Has(Find(autoOpen, "bg/ADBtn"), "Button"));
  // Lower-case here, unlike "bg/Close" in the middle offers; the lookup is case-sensitive.
  EXPECT_TRUE(Has(Find(autoOpen, "bg/close"), "Button"));
  const nlohmann::json tips = Load(UIPath::TIPSCLICKADVIEW);
  EXPECT_TRUE(Has(Find(tips, "bg/title"), "Text"));
  EXPECT_TRUE(Has(Find(tips, "bg/ScrollView"), "ScrollRect"));
  EXPECT_TRUE(Has(Find(tips, "bg/ScrollView/Viewport/content"), "Text"));
  EXPECT_TRUE(Has(Find(tips, "bg/rightBtn"), "Button"));
  EXPECT_TRUE(Has(Find(tips, "bg/rightBtn/btnTex"), "Text"));
}

}  // namespace
}  // namespace bonus_test
