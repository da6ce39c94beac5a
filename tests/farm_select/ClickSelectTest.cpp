// A tap on each kind of selectable object: which reward request, offer or message it starts,
// and whether it hides the speed-up panel.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "farm/LockItem.h"
#include "farm/select/AnimalBaseView.h"
#include "farm/select/ClickSelect.h"
#include "farm/select/GetRewardView.h"
#include "farm_select/FarmSelectFixture.h"

namespace farm_select_test {
namespace {

using game::EventMsgID;
using game::SelectType;
using game::sEventType;

class ClickSelectTest : public FarmSelectTest {
 protected:
  void SetUp() override {
    FarmSelectTest::SetUp();
    // Counts only messages whose first argument is false, that is, requests to hide; a request to
    // show adds nothing.
    Listen(EventMsgID::EVENT_GAME_SETACTIVEGETBTN, [this](const game::MsgArgs& a) {
      panelHidden += game::ArgAs<bool>(a, 0, true) ? 0 : 1;
    });
    Listen(EventMsgID::EVENT_GAME_CLICK_SMALLANIMAL,
           [this](const game::MsgArgs&) { messages.push_back("smallAnimal"); });
    Listen(EventMsgID::EVENT_GAME_CLICK_CRAB,
           [this](const game::MsgArgs&) { messages.push_back("crab"); });
    Listen(EventMsgID::EVENT_GAME_ADD_REDREWARD,
           [this](const game::MsgArgs& a) { offer = game::ArgAs<sEventType>(a, 0); });
    Listen(EventMsgID::EVENT_GAME_SHOWACCELERATE,
           [this](const game::MsgArgs& a) { accelerated = game::AnimalObjectOf(a); });
    // Made last, once the interface and the listeners that record its messages are in place.
    select = std::make_unique<game::ClickSelect>();
  }
  void TearDown() override {
    // Destroyed before the base class tears down, because it holds a message listener of its own.
    select.reset();
    FarmSelectTest::TearDown();
  }
  void Listen(EventMsgID id, std::function<void(const game::MsgArgs&)> f) {
    game::MessageManager::Inst()->AddListener(id, game::MsgCallback(std::move(f)));
  }

  std::unique_ptr<game::ClickSelect> select;
  int panelHidden = 0;
  std::vector<std::string> messages;
  std::optional<sEventType> offer;
  // The animal named by the last speed-up message, or null if none has come.
  platform::GameObject* accelerated = nullptr;
};

// One row per kind of object: the reward request, offer and message its tap must cause, and
// whether the speed-up panel goes away. In the test, the event is compared only for rows that have
// a call or an offer.
struct PickupCase {
  SelectType type;
  const char* call;  // "red", "res" or "" for none
  int32_t resType;   // for "res"
  sEventType event;  // of the request or the offer
  const char* message;
  bool offers;
  bool hidesPanel;
};

TEST_F(ClickSelectTest, EveryKindOfPickupAndVisitorStartsItsOwnAction) {
  // A filler for rows with neither a request nor an offer; it is not compared there.
  const sEventType none = sEventType::SignIn;
  const int32_t D = game::FarmRewards::kDiamond, E = game::FarmRewards::kExp;
  const PickupCase cases[] = {
      {SelectType::Diamond, "res", D, sEventType::CommonCrabBubble, "", false, true},
      {SelectType::RedEnvelope, "", -1, sEventType::BuildingRewardVideo, "", true, true},
      {SelectType::SmallAnimalRewardRed, "", -1, sEventType::LittleAnimalRewardVideo, "", true,
       false},
      {SelectType::SmallAnimalCommonRed, "", -1, none, "smallAnimal", false, false},
      {SelectType::SmallAnimalDiamond, "", -1, none, "smallAnimal", false, false},
      {SelectType::SmallAnimalExp, "", -1, none, "smallAnimal", false, false},
      {SelectType::Land, "", -1, none, "", false, true},
      {SelectType::Lock, "", -1, none, "", false, true},
      {SelectType::Carb, "", -1, none, "crab", false, true},
      {SelectType::RewardCarbBubble, "", -1, sEventType::CrabBubbleRewardVideo, "", true, false},
      {SelectType::CommonRedCarbBubble, "red", -1, sEventType::CommonRedCrabBubble, "", false,
       false},
      {SelectType::DiamondCarbBubble, "res", D, sEventType::CommonCrabBubble, "", false, true},
      {SelectType::DiamondCarbExp, "res", E, sEventType::CommonCrabBubble, "", false, false},
      {SelectType::NPCGift, "", -1, none, "", false, true},
      {SelectType::Test, "", -1, none, "", false, false},
  };
  for (const PickupCase& c : cases) {
    SCOPED_TRACE(game::SelectTypeName(c.type));
    calls.clear();
    messages.clear();
    offer.reset();
    panelHidden = 0;
    // Puts the red envelope view away and gives it a second to go, because a tap over the
    // interface would be ignored.
    game::UIManager::Inst()->HideMidView(game::UIPath::ADDREDENVELOPEVIEW);
    Seconds(1);
    auto* pickup = platform::GameObject::Create("Pickup");

    select->ClickSelectItem(c.type, pickup);
    Frames(1);

    if (std::string(c.call).empty()) {
      EXPECT_TRUE(Calls("red").empty());
      EXPECT_TRUE(Calls("res").empty());
    } else {
      auto made = Calls(c.call);
      // Stops the test unless there is exactly one request, since the checks below read the first
      // entry.
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0].type, c.event);
      EXPECT_TRUE(made[0].isSend);
      if (std::string(c.call) == "res") {
        EXPECT_EQ(made[0].resType, c.resType);
        // The amount is drawn at random, so a single tap can only be held to its range.
        EXPECT_GE(made[0].num, 1);
        EXPECT_LE(made[0].num, 5);
      }
    }
    if (c.offers) {
      ASSERT_TRUE(offer.has_value());
      EXPECT_EQ(*offer, c.event);
    } else {
      EXPECT_FALSE(offer.has_value());
    }
    EXPECT_EQ(messages, std::string(c.message).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.message});
    EXPECT_EQ(panelHidden, c.hidesPanel ? 1 : 0);
  }
}

TEST_F(ClickSelectTest, PickupAmountsStayWithinOneToFive) {
  std::set<int32_t> seen;
  // With 200 draws, missing one of the five amounts by chance is practically impossible. No frame
  // runs in between: the request is made within the call itself.
  for (int i = 0; i < 200; ++i)
    select->ClickSelectItem(SelectType::DiamondCarbExp, platform::GameObject::Create("Bubble"));
  for (const auto& c : Calls("res")) seen.insert(c.num);
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(ClickSelectTest, ATapWhileThePointerIsOverTheInterfaceDoesNothing) {
  ui->ShowMidView(game::UIPath::GENERATECATTLEVIEW);  // its dimming covers the screen
  Seconds(1);
  // The pointer is held down over the view during both selections. On open ground the first would
  // request diamonds and both would hide the panel, so empty records show that they were refused.
  platform::Input::QueuePointerDown({540, 960});
  Frames(1);
  select->ClickSelectItem(SelectType::Diamond, platform::GameObject::Create("Pickup"));
  select->ClickSelectItem(SelectType::Land, platform::GameObject::Create("Land"));
  platform::Input::QueuePointerUp({540, 960});
  Frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(panelHidden, 0);
}

// ---- cattle factories ----

struct FactoryCase {
  int32_t level;
  // Text, not a number: it is what the tip repeats, and it has to be parsed before it can be
  // compared with the player's level.
  const char* lockLevel;
  int32_t count;
  const char* tip;  // "" when the breeding list opens
};

TEST_F(ClickSelectTest, AFactoryOpensTheBreedingListOnlyOnAnUnlockedLandWithRoom) {
  // The level may equal the unlock level, as 3 against "3" shows. The count is refused only above
  // the maximum of 10, so 11 fails and 10 passes. For " 3" a level of 7 would be enough if the
  // text were read as 3; the leading space makes it unreadable and the land stays locked.
  const FactoryCase cases[] = {
      {2, "3", 0, "到3级才能解锁"},
      {3, "3", 11, "超过生产数量，请先收取成年的动物"},
      {3, "3", 10, ""},  // a full land is refused when the calf is made, not here
      {7, "0", 0, ""},
      {7, " 3", 0, "到 3级才能解锁"},  // an unlock level that cannot be read keeps it locked
  };
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(std::string(c.lockLevel) + " at level " + std::to_string(c.level));
    // The list may still be open from the case before, which would spoil the check and put the
    // interface under the pointer.
    ui->HideMidView(game::UIPath::GENERATECATTLEVIEW);
    Seconds(1);
    tips.clear();
    panelHidden = 0;
    auto* slotObj = platform::GameObject::Create("Land");
    auto* slot = slotObj->AddComponent<game::LockItem>();
    slot->lockLevel = c.lockLevel;
    slot->animalsCount = c.count;
    slot->animalsMaxCount = 10;
    // The tap is given the factory, while the lock data sits on its parent, so the slot has to be
    // found up the hierarchy.
    auto* factory = platform::GameObject::Create("FactoryAni", slotObj->transform());
    game::Global::Inst()->userData.level = c.level;

    select->ClickSelectItem(SelectType::CattleFactory, factory);
    Frames(1);

    const bool opens = std::string(c.tip).empty();
    EXPECT_EQ(ui->IsShow(game::UIPath::GENERATECATTLEVIEW), opens);
    EXPECT_EQ(tips, opens ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
    // The panel is hidden even when the factory refuses.
    EXPECT_EQ(panelHidden, 1);
  }
}

// ---- animals ----

TEST_F(ClickSelectTest, ARipeAnimalOpensTheCollectionPopupWithItself) {
  // With an age equal to its total growth time the cow is ready to collect, and it gets no growth
  // timer.
  game::AnimalsBase* cow = MakeCow(60, 60);
  Frames(1);
  select->ClickSelectItem(SelectType::Animal, cow->gameObject());
  Frames(1);
  ASSERT_TRUE(ui->IsShow(game::UIPath::GETREWARDVIEW));
  auto* popup = ui->GetViewObject<game::GetRewardView>(game::UIPath::GETREWARDVIEW);
  ASSERT_NE(popup, nullptr);
  // The popup must hold this very animal, as the collection acts on it.
  EXPECT_EQ(popup->animalsBase.get(), cow);
  EXPECT_EQ(accelerated, nullptr);
  EXPECT_EQ(panelHidden, 1);
}

TEST_F(ClickSelectTest, AGrowingAnimalAsksForTheSpeedUpPanel) {
  // At 10 of 60 seconds the cow is still growing, with a timer running.
  game::AnimalsBase* cow = MakeCow(60, 10);
  Frames(1);
  select->ClickSelectItem(SelectType::Animal, cow->gameObject());
  Frames(1);
  EXPECT_EQ(accelerated, cow->gameObject());
  EXPECT_FALSE(ui->IsShow(game::UIPath::GETREWARDVIEW));
  // The panel must not be hidden here, since this tap is what asks for it.
  EXPECT_EQ(panelHidden, 0);
}

TEST_F(ClickSelectTest, ListensOnlyWhileItLives) {
  select.reset();
  game::AnimalsBase* cow = MakeCow(60, 10);
  // Sends the animal click message directly. With a live ClickSelect this growing cow would bring
  // a speed-up request; once it is destroyed nothing may answer.
  game::MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_CLICKANIMAL, {cow->transform()});
  EXPECT_EQ(accelerated, nullptr);
}

}  // namespace
}  // namespace farm_select_test
