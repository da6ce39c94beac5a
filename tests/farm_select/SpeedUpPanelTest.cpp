// The speed-up panel over a growing animal: its countdown, its price and refusal, and when it
// goes away.
#include <gtest/gtest.h>

#include "farm/select/AnimalBaseView.h"
#include "farm_select/FarmSelectFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace farm_select_test {
namespace {

using game::EventMsgID;

// The panel lives on a child node of the game view, so the set-up shows that view first and
// attaches the panel to the node. Messages then drive it: one shows it over an animal, another
// hides it when no growing animal is selected. The tests read its text, fill and visibility after
// letting time run. For the purchase, a recorded call holds the server's confirmation until the
// test runs its `done`.
class SpeedUpPanelTest : public FarmSelectTest {
 protected:
  void SetUp() override {
    FarmSelectTest::SetUp();
    ui->ShowBaseView(game::UIPath::GAMEVIEW);
    Frames(1);
    platform::GameObject* view = ui->GetViewObject(game::UIPath::GAMEVIEW);
    ASSERT_NE(view, nullptr);
    panelNode = view->FindChild("AnimalBaseView");
    panel = game::AnimalBaseView::AttachTo(panelNode);
    // A fatal failure in the set-up keeps the test body from running, so the tests can use `panel`
    // without checking it for null.
    ASSERT_NE(panel, nullptr);
  }
  void ShowOver(game::AnimalsBase* cow) {
    game::MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_SHOWACCELERATE,
                                              {cow->transform()});
    // This frame lets the panel write its first text and fill; it also uses up one fixed step of
    // the growing time, which the countdown's expected values include.
    Frames(1);
  }
  std::string TimeText() const { return panel->timeTex->text(); }
  // The reference goes to the player's real balance, so a test can set it by assigning to the
  // call.
  int32_t& Diamonds() { return game::Global::Inst()->userData.sUserData.Diamond; }

  platform::GameObject* panelNode = nullptr;
  game::AnimalBaseView* panel = nullptr;
};

TEST_F(SpeedUpPanelTest, StartsHiddenAndShowsOverTheAnimalItIsGiven) {
  EXPECT_FALSE(panel->IsVisible());
  game::AnimalsBase* cow = MakeCow(200, 20);
  ShowOver(cow);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->animalsBase(), cow);
  EXPECT_EQ(panel->animalData(), cow->animalData);
  EXPECT_TRUE(panelNode->GetComponent<platform::CanvasGroup>()->interactable());
  // Attaching again finds the same panel.
  EXPECT_EQ(game::AnimalBaseView::AttachTo(panelNode), panel);
}

TEST_F(SpeedUpPanelTest, CountsDownTheRemainingGrowingTime) {
  // Of 200 seconds 74.3 are grown, which leaves 125.7, and 125.68 after the first step: 2 minutes
  // and 5 whole seconds, with the fraction dropped. Another 65 seconds leave about 60.68, shown as
  // 01:00.
  game::AnimalsBase* cow = MakeCow(200, 74.3f);
  ShowOver(cow);
  EXPECT_EQ(TimeText(), "02:05");  // 125.7 s less one fixed step
  EXPECT_NEAR(panel->timeImg->fillAmount(), 125.68f / 200, 0.001f);
  Seconds(65);
  EXPECT_EQ(TimeText(), "01:00");
}

TEST_F(SpeedUpPanelTest, GoesAwayWithAnEmptyTextOnceTheAnimalIsRipe) {
  game::AnimalsBase* cow = MakeCow(60, 59.5f);
  ShowOver(cow);
  // Just under half a second is left here, which shows as zeros. The empty text further down is a
  // different state, reached only when the animal is ripe.
  EXPECT_EQ(TimeText(), "00:00");
  Seconds(1);
  EXPECT_EQ(cow->animalData->growType, game::AnimalGrowType::TakeAway);
  EXPECT_EQ(TimeText(), "");
  EXPECT_FALSE(panel->IsVisible());
}

TEST_F(SpeedUpPanelTest, HidesWhenATapLeavesNoGrowingAnimalSelected) {
  ShowOver(MakeCow(200, 20));
  game::MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_SETACTIVEGETBTN, {true});
  EXPECT_TRUE(panel->IsVisible());
  game::MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_SETACTIVEGETBTN, {false});
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(panelNode->GetComponent<platform::CanvasGroup>()->blocksRaycasts);
}

TEST_F(SpeedUpPanelTest, TwentyDiamondsBuyARipeningThatTheServerConfirms) {
  // This is exactly the price, so it tests the lower limit of what is enough; the next test takes
  // one diamond less.
  Diamonds() = 20;
  game::AnimalsBase* cow = MakeCow(200, 20);
  ShowOver(cow);
  Tap(panelNode->FindChild("parent/getBtn"));

  auto paid = Calls("res");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].type, game::sEventType::SkipGrowth);
  EXPECT_EQ(paid[0].resType, game::FarmRewards::kDiamond);
  EXPECT_EQ(paid[0].num, -20);
  EXPECT_TRUE(paid[0].isSend);
  EXPECT_EQ(Diamonds(), 20);  // nothing is taken before the server grants the speed-up
  // The panel closes on the tap and does not wait for the answer, unlike the balance and the
  // ripening.
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_TRUE(tips.empty());
  EXPECT_NE(cow->animalData->growType, game::AnimalGrowType::TakeAway);

  ASSERT_TRUE(paid[0].done);
  paid[0].done();
  Frames(2);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(cow->animalData->growType, game::AnimalGrowType::TakeAway);
}

TEST_F(SpeedUpPanelTest, NineteenDiamondsAreTooFew) {
  Diamonds() = 19;
  ShowOver(MakeCow(200, 20));
  Tap(panelNode->FindChild("parent/getBtn"));
  EXPECT_TRUE(Calls("res").empty());
  EXPECT_EQ(Diamonds(), 19);
  EXPECT_EQ(tips, std::vector<std::string>{"加速失败，钻石数量不够"});
  EXPECT_FALSE(panel->IsVisible());
}

TEST_F(SpeedUpPanelTest, AConfirmationForAnAnimalCollectedMeanwhileIsHarmless) {
  Diamonds() = 50;
  game::AnimalsBase* cow = MakeCow(200, 20);
  ShowOver(cow);
  Tap(panelNode->FindChild("parent/getBtn"));
  // The animal goes away between the payment request and its answer, so the confirmation must cope
  // with a missing animal. The price is still taken: 50 less 20 leaves 30.
  platform::DestroyImmediate(cow->gameObject());
  auto paid = Calls("res");
  ASSERT_EQ(paid.size(), 1u);
  paid[0].done();
  Frames(1);
  EXPECT_EQ(Diamonds(), 30);
}

}  // namespace
}  // namespace farm_select_test
