// The treasure bowl: the four prizes as the server reports them, the days left and the
// renewal request when a category is due, the renewal notice, and answers that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChipFixture.h"
#include "features/chips/ChipItem.h"
#include "features/chips/ChipUpdateMgr.h"
#include "features/chips/ChipViewController.h"
#include "features/chips/PromptRefreshView.h"
#include "hud/HudHooks.h"
#include "platform/image/Png.h"
#include "platform/ui/Text.h"
#include "support/DrawnPixels.h"
#include "ui/UILayer.h"

using namespace game;

namespace chips_test {
namespace {

class ChipBowlTest : public ChipTest {
 protected:
  ChipViewController* Bowl() { return ui->GetViewObject<ChipViewController>(UIPath::CHIPVIEW); }
  ChipItem* Row(int prize) {
    auto* list = Bowl()->mLoopList.get();
    auto* item = list->GetShownItemByItemIndex(prize + 1);
    return item ? item->gameObject()->GetComponent<ChipItem>() : nullptr;
  }
  std::string NoticeText() {
    auto* view = ui->GetViewObject<PromptRefreshView>(UIPath::PROMPTREFRESHVIEW);
    return view ? view->gameObject()->FindChild("bg/msg")->GetComponent<platform::Text>()->text()
                : "";
  }
};

TEST(ChipDaysTextTest, DaysLeftAreRoundedUp) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {172800, "2天"}, {86401, "2天"}, {86400, "1天"}, {1, "1天"}, {0, "0天"}};
  for (const auto& [rest, text] : cases) EXPECT_EQ(ChipDaysText(rest), text) << rest;
}

TEST(PromptRefreshMessageTest, NamesTheRenewedCategoriesAndTheirStartingPieces) {
  EXPECT_EQ(PromptRefreshMessage({"15day"}),
            "15天的奖励已更新，历史奖励碎片自动兑换为8个初始碎片奖励。集齐碎片，获得大奖");
  EXPECT_EQ(PromptRefreshMessage({"7day", "30day"}),
            "7天、30天的奖励已更新，历史奖励碎片自动兑换为4、20个初始碎片奖励。集齐碎片，获得大奖");
  EXPECT_EQ(PromptRefreshMessage({"3day", "7day", "15day"}),
            "3天、7天、15天的奖励已更新，历史奖励碎片自动兑换为2、4、8个初始碎片奖励。集齐碎片，"
            "获得大奖");
  EXPECT_EQ(
      PromptRefreshMessage({"30day", "3day", "7day", "15day"}),
      "3天、7天、15天、30天的奖励已更新，历史奖励碎片分别自动兑换为2、4、8、20个初始碎片奖励。"
      "集齐碎片，获得大奖");
  EXPECT_EQ(PromptRefreshMessage({}), std::nullopt);
  EXPECT_EQ(PromptRefreshMessage({"3day", "7day", "15day", "30day", "3day"}), std::nullopt);
}

TEST_F(ChipBowlTest, TheBowlShowsEachPrizeWithItsPiecesAmountAndDaysLeft) {
  Reply(Answer(FourPrizes()));
  Open(UIPath::CHIPVIEW);
  ASSERT_EQ(Requests(), 1u);
  ASSERT_EQ(ChipItemDataMgr::Inst().ChipDatas().size(), 4u);
  ChipItem* first = Row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->timeDays->text(), "三天大奖");
  EXPECT_EQ(first->chipSliderProgressTex->text(), "3/10");
  EXPECT_EQ(first->moneyTex->text(), "50\n 元");
  EXPECT_FLOAT_EQ(first->chipProgress->value(), 0.3f);
  EXPECT_EQ(Row(3)->testTex->text(), "4");

  // The watch hands every shown row its days left once a second.
  ChipUpdateMgr::InitObj();
  ChipUpdateMgr::Init();
  Seconds(1.2f);
  EXPECT_EQ(first->timeHours->text(), " 2天");

  // The close button closes the bowl; the watch then stops redrawing rows.
  Tap(Bowl()->gameObject()->FindChild("parent/Close"));
  Seconds(1);
  EXPECT_FALSE(ui->IsShow(UIPath::CHIPVIEW));
  EXPECT_EQ(ChipUpdateMgr::Inst()->UpdateFunCount(), 0u);
}

TEST_F(ChipBowlTest, APrizePictureIsFetchedOnceAndDrawnInItsRow) {
  testing_support::DrawnPixels screen;
  std::vector<std::string> pieces;
  for (const auto& p : FourPrizes()) pieces.push_back(PieceJson(p));
  const std::string url = kBase + "prize1.png";
  const std::string empty = R"("url":"")";
  pieces[0].replace(pieces[0].find(empty), empty.size(), R"("url":")" + url + R"(")");
  Reply(Answer(pieces));
  platform::Texture2D picture(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, {230, 20, 20, 255});
  net.On(HttpMethod::Get, url).Reply(200, platform::EncodePng(picture));

  Open(UIPath::CHIPVIEW);
  ChipItem* first = Row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(ChipItemDataMgr::Inst().GetChipSP(1));
  EXPECT_FALSE(first->update->activeSelf());
  // The row's picture box shows the prize's red picture (under the chip overlay), not a
  // blank box.
  EXPECT_GT(screen.Of(first->icon->rectTransform()).Share({230, 20, 20}), 0.5);
  // A prize without a picture address keeps its loading picture.
  EXPECT_TRUE(Row(1)->update->activeSelf());
  EXPECT_FALSE(Row(1)->icon->gameObject()->activeSelf());

  Close(UIPath::CHIPVIEW);
  Open(UIPath::CHIPVIEW);
  EXPECT_EQ(net.RequestsTo(url).size(), 1u);
  EXPECT_GT(screen.Of(Row(0)->icon->rectTransform()).Share({230, 20, 20}), 0.5);
}

TEST_F(ChipBowlTest, ADueCategoryIsRequestedOnceAndItsRenewalShowsTheNotice) {
  PlayerPastTheGuide();
  std::vector<Piece> prizes = FourPrizes();
  prizes[1].restTime = "0";
  Reply(Answer(prizes));
  // The HUD's first decisions: the watch starts and the data is preloaded.
  HudHooks::Get().initChips();
  HudHooks::Get().getChipServerData(false);
  Frames(5);
  ASSERT_EQ(Requests(), 1u);
  EXPECT_EQ(ChipItemDataMgr::Inst().GetItemData(1)->restTime, 0);
  EXPECT_FALSE(ui->IsShow(UIPath::PROMPTREFRESHVIEW));

  // The renewed answer marks "7day" and "30day"; the renewal request may show the notice.
  prizes[1].restTime = "604800";
  Reply(Answer(prizes, {"null", Renewed("7day"), R"({"category":"15day"})", Renewed("30day")}));
  Seconds(1.2f);
  EXPECT_EQ(Requests(), 2u);
  EXPECT_TRUE(ui->IsShow(UIPath::PROMPTREFRESHVIEW));
  EXPECT_EQ(NoticeText(),
            "7天、30天的奖励已更新，历史奖励碎片自动兑换为4、20个初始碎片奖励。集齐碎片，获得大奖");
  Tap(ui->GetViewObject<PromptRefreshView>(UIPath::PROMPTREFRESHVIEW)
          ->gameObject()
          ->FindChild("bg/rightBtn"));
  Seconds(1);
  EXPECT_FALSE(ui->IsShow(UIPath::PROMPTREFRESHVIEW));

  // A category that stays due is not asked for again in this run.
  prizes[1].restTime = "0";
  Reply(Answer(prizes));
  ChipUpdateMgr::GetChipServerData(false);
  Frames(5);
  Seconds(3);
  EXPECT_EQ(Requests(), 3u);
}

TEST_F(ChipBowlTest, RenewalMarksOfAPreloadOrBeforeTheGuideEndsShowNoNotice) {
  Reply(Answer(FourPrizes(), {Renewed("3day")}));
  ChipUpdateMgr::GetChipServerData(false);  // a preload may not show it
  Frames(5);
  EXPECT_EQ(ChipItemDataMgr::Inst().ChipDatas().size(), 4u);
  EXPECT_FALSE(ui->IsShow(UIPath::PROMPTREFRESHVIEW));
  ChipUpdateMgr::GetChipServerData(true);  // the guide is not over
  Frames(5);
  EXPECT_FALSE(ui->IsShow(UIPath::PROMPTREFRESHVIEW));
}

TEST_F(ChipBowlTest, AnIncompleteAnswerIsNotAppliedAndTheHeaderReportsTheFailureLater) {
  std::vector<std::string> pieces;
  for (const auto& p : FourPrizes()) pieces.push_back(PieceJson(p));
  pieces[2] = "null";
  Reply(Answer(pieces));
  Open(UIPath::CHIPVIEW);
  EXPECT_TRUE(ChipItemDataMgr::Inst().ChipDatas().empty());
  EXPECT_FALSE(ChipItemDataMgr::Inst().InitChipMgr());
  auto* header = Bowl()->mLoopList->gameObject()->FindChild("Viewport/Content/Item0");
  ASSERT_NE(header, nullptr);
  auto* failText = header->FindChild("FailText")->GetComponent<platform::Text>();
  EXPECT_NE(Bowl()->loadingUpdateStatus, LoadingUpdateStatus::Fail);
  Seconds(4);
  EXPECT_NE(Bowl()->loadingUpdateStatus, LoadingUpdateStatus::Fail);
  Seconds(2);
  EXPECT_EQ(Bowl()->loadingUpdateStatus, LoadingUpdateStatus::Fail);
  EXPECT_EQ(failText->text(), "加载失败 ...");
  EXPECT_TRUE(failText->gameObject()->activeSelf());

  // A later complete answer is applied; a business error then changes nothing.
  Reply(Answer(FourPrizes()));
  Close(UIPath::CHIPVIEW);
  Open(UIPath::CHIPVIEW);
  EXPECT_EQ(ChipItemDataMgr::Inst().ChipDatas().size(), 4u);
  Reply(R"({"code":"1","msg":"服务器繁忙"})");
  ChipUpdateMgr::GetChipServerData(true);
  Frames(5);
  EXPECT_EQ(ChipItemDataMgr::Inst().ChipDatas().size(), 4u);
  EXPECT_EQ(ChipItemDataMgr::Inst().GetItemData(0)->title, "三天大奖");
}

}  // namespace
}  // namespace chips_test
