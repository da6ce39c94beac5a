// The red-envelope offer and the object the envelope was found on: a bubble in flight is held
// while the offer is open, finished by the video and resumed by closing; a car restarts its
// gift cycle after the video; a small visiting animal goes as soon as the offer opens. The car
// and the small animal come through the seams of BonusHooks, here with stand-ins.
#include <gtest/gtest.h>

#include "BonusFixture.h"
#include "farm/behaviour/MoveTarget.h"

namespace bonus_test {
namespace {

using game::MoveTarget;
using game::SelectType;
using game::sEventType;
using platform::GameObject;
using platform::Vector3;

// Stands in for the car's click animation (CarClickAniController) until the cars exist.
class FakeCarAni : public platform::Component {
 public:
  // Has nothing to do per frame, so it opts out of the frame calls.
  FakeCarAni() { SetReceivesFrameHooks(false); }
  // Raised by the hook set in SetUp, which lets a test count how often the gift cycle was
  // restarted.
  int delayedAnis = 0;
};

// Stands in for the small visitor's movement (NPCNodeAI).
class FakeVisitorMove : public platform::Component {
 public:
  // Empty on purpose: its presence on an object is what marks a small visitor.
  FakeVisitorMove() { SetReceivesFrameHooks(false); }
};

class RedEnvelopeObjectTest : public BonusTest {
 protected:
  // Fills the three hooks after the base set-up and creates the goal that the bubbles fly to.
  // Tests that need a hook missing or different replace it afterwards.
  void SetUp() override {
    BonusTest::SetUp();
    game::BonusHooks& hooks = game::BonusHooks::Get();
    hooks.carClickAniOf = [](GameObject* o) -> platform::Component* {
      // Null for an object without the component, which is how bubbles and animals are told from
      // cars.
      return o->GetComponent<FakeCarAni>();
    };
    hooks.playCarDelayedAni = [](platform::Component* c) {
      // The cast holds because carClickAniOf above returns nothing but a FakeCarAni or null.
      ++static_cast<FakeCarAni*>(c)->delayedAnis;
    };
    hooks.isSmallVisitor = [](GameObject* o) { return o->GetComponent<FakeVisitorMove>(); };
    goal = GameObject::Create("Goal");
    // At a distance, since the tests need a bubble that is still on its way after several dozen
    // frames.
    goal->transform()->SetPosition({30, 0, 0});
  }

  // A crab's red-envelope bubble in flight towards the goal.
  MoveTarget* FlyingBubble() {
    auto* obj = GameObject::Create("P_RedE");
    auto* m = obj->AddComponent<MoveTarget>();
    m->_selectType = SelectType::RewardCarbBubble;
    // Records the finished path and switches the object off. The vector's size therefore tells how
    // often a bubble was finished.
    m->CompleteFun = [this](const std::string& path, GameObject* pickup) {
      completed.push_back(path);
      pickup->SetActive(false);  // back to its pool
    };
    m->SetTarget(goal->transform(), nullptr);
    Frames(60);  // risen, drifting
    return m;
  }

  // Opens through the same call as the game, passing the object the envelope was found on; null
  // means there was none.
  void OpenFor(sEventType event, GameObject* obj) {
    game::GameViewTool::Inst()->ShowAddRedReward(event, obj);
    Seconds(0.4f);
  }
  // Also gives the view after it was hidden, so tests can read what it kept.
  game::AddRedEnvelopeView* Offer() {
    return View<game::AddRedEnvelopeView>(UIPath::ADDREDENVELOPEVIEW);
  }
  bool OfferOpen() { return Open(UIPath::ADDREDENVELOPEVIEW); }
  void WatchVideo() {
    Tap(UIPath::ADDREDENVELOPEVIEW, "bg/rewardBtn");
    Seconds(0.6f);
  }
  void CloseOffer() {
    Tap(UIPath::ADDREDENVELOPEVIEW, "bg/Close");
    Seconds(0.3f);
  }
  // Whether a bubble moves over the next frames.
  bool Moves(MoveTarget* m) {
    // Compares exact positions over 20 frames. Time really passes here, so a free bubble gets
    // closer to its goal with every call.
    const Vector3 before = m->transform()->position();
    Frames(20);
    return m->transform()->position() != before;
  }

  GameObject* goal = nullptr;
  // Filled by the bubbles' CompleteFun; stays empty as long as none has been finished.
  std::vector<std::string> completed;
};

TEST_F(RedEnvelopeObjectTest, AnOpenOfferHoldsTheBubbleAndClosingItLetsTheBubbleGoOn) {
  MoveTarget* bubble = FlyingBubble();
  // Shows first that the bubble moves at all; otherwise standing still later would prove nothing.
  ASSERT_TRUE(Moves(bubble));
  OpenFor(sEventType::CrabBubbleRewardVideo, bubble->gameObject());
  ASSERT_TRUE(OfferOpen());
  EXPECT_EQ(Offer()->sEventType, sEventType::CrabBubbleRewardVideo);
  // The view keeps both the object and its movement: the movement to hold and resume, the object
  // to remember what was found.
  EXPECT_EQ(Offer()->curBubble.get(), bubble->gameObject());
  EXPECT_EQ(Offer()->moveTarget.get(), bubble);
  EXPECT_FALSE(Moves(bubble)) << "held while the offer is open";

  CloseOffer();
  EXPECT_FALSE(OfferOpen());
  EXPECT_TRUE(Moves(bubble)) << "closing resumes the flight";
  // Resuming must not count as finishing: no path recorded, and the object is still active.
  EXPECT_TRUE(completed.empty());
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0u);
}

TEST_F(RedEnvelopeObjectTest, WatchingTheVideoFinishesTheBubbleInstead) {
  ScriptVideoReward(R"({"Red":150,"RewardRedCount":20})");
  MoveTarget* bubble = FlyingBubble();
  OpenFor(sEventType::CrabBubbleRewardVideo, bubble->gameObject());
  WatchVideo();
  EXPECT_EQ(CheckedEvents(), std::vector<std::string>{"CrabBubbleRewardVideo"});
  // The path is handed to CompleteFun by the bubble's own movement, so this also shows that the
  // regular completion ran.
  EXPECT_EQ(completed, std::vector<std::string>{"Prefabs/Animals/P_RedE"});
  EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "returned to its pool";
  EXPECT_FALSE(OfferOpen());
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(Player().Red, 150);
  // The movement is forgotten; the object is kept until the next opening.
  EXPECT_FALSE(Offer()->moveTarget);
  EXPECT_EQ(Offer()->curBubble.get(), bubble->gameObject());
}

TEST_F(RedEnvelopeObjectTest, ABubbleThatLandedMeanwhileIsNotFinishedTwice) {
  ScriptVideoReward(R"({"Red":150,"RewardRedCount":20})");
  MoveTarget* bubble = FlyingBubble();
  OpenFor(sEventType::CrabBubbleRewardVideo, bubble->gameObject());
  // Finishes the bubble behind the open offer, which still remembers it. The video must then skip
  // the bubble but still hide the offer and pay the reward.
  bubble->OnCompleteCallBack();  // e.g. the crab's bubbles were cleared
  ASSERT_EQ(completed.size(), 1u);
  WatchVideo();
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_FALSE(OfferOpen());
  EXPECT_TRUE(PopupOpen());
}

TEST_F(RedEnvelopeObjectTest, AnInactiveObjectIsNotHeld) {
  MoveTarget* bubble = FlyingBubble();
  // Switched off before the opening, as a bubble already back in its pool would be; the view must
  // not take hold of it.
  bubble->gameObject()->SetActive(false);
  OpenFor(sEventType::CrabBubbleRewardVideo, bubble->gameObject());
  EXPECT_FALSE(Offer()->curBubble);
  EXPECT_FALSE(Offer()->moveTarget);
}

TEST_F(RedEnvelopeObjectTest, ASmallVisitingAnimalGoesAsSoonAsTheOfferOpens) {
  auto* animal = GameObject::Create("AnimalSmall");
  animal->AddComponent<FakeVisitorMove>();
  // A Ref turns false once its object is destroyed, whereas the plain pointer would dangle.
  platform::Ref<GameObject> ref(animal);
  OpenFor(sEventType::LittleAnimalRewardVideo, animal);
  EXPECT_TRUE(OfferOpen());
  EXPECT_FALSE(ref) << "removed before any video";
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 0u);
  EXPECT_EQ(Offer()->sEventType, sEventType::LittleAnimalRewardVideo);

  // An animal without the visitor movement stays.
  auto* other = GameObject::Create("Cow");
  platform::Ref<GameObject> kept(other);
  // The first offer is closed before the second opening. The event is the same both times, so the
  // missing component alone decides that this animal stays.
  CloseOffer();
  OpenFor(sEventType::LittleAnimalRewardVideo, other);
  EXPECT_TRUE(kept);
}

TEST_F(RedEnvelopeObjectTest, WithoutTheVisitorHookNothingIsRemoved) {
  // Clears what SetUp filled in. The animal still carries the marker component, so it stays purely
  // because nobody can be asked.
  game::BonusHooks::Get().isSmallVisitor = nullptr;
  auto* animal = GameObject::Create("AnimalSmall");
  animal->AddComponent<FakeVisitorMove>();
  platform::Ref<GameObject> ref(animal);
  OpenFor(sEventType::LittleAnimalRewardVideo, animal);
  EXPECT_TRUE(ref);
}

// Opens the offer twice for the same car: closing leaves the count at 0, the video raises it to 1.
TEST_F(RedEnvelopeObjectTest, ACarRestartsItsGiftCycleAfterTheVideoOnly) {
  ScriptVideoReward(R"({"Red":150,"RewardRedCount":20})");
  auto* car = GameObject::Create("Car");
  auto* ani = car->AddComponent<FakeCarAni>();
  OpenFor(sEventType::BuildingRewardVideo, car);
  EXPECT_EQ(Offer()->curBubble.get(), car);
  EXPECT_EQ(Offer()->modeClickAniController.get(), ani);
  CloseOffer();
  EXPECT_EQ(ani->delayedAnis, 0) << "closing leaves the car as it is";

  OpenFor(sEventType::BuildingRewardVideo, car);
  WatchVideo();
  EXPECT_EQ(CheckedEvents(), std::vector<std::string>{"BuildingRewardVideo"});
  EXPECT_EQ(ani->delayedAnis, 1);
  // Forgotten after use, so one video can't restart the car twice.
  EXPECT_FALSE(Offer()->modeClickAniController);
  EXPECT_FALSE(OfferOpen());
}

TEST_F(RedEnvelopeObjectTest, ACarThatLostItsAnimationMeanwhileIsLeftAlone) {
  ScriptVideoReward(R"({"Red":150,"RewardRedCount":20})");
  auto* car = GameObject::Create("Car");
  auto* ani = car->AddComponent<FakeCarAni>();
  int played = 0;
  // Counts in a local variable, because the component with its own counter is destroyed below and
  // can't be read afterwards.
  game::BonusHooks::Get().playCarDelayedAni = [&](platform::Component*) { ++played; };
  OpenFor(sEventType::BuildingRewardVideo, car);
  platform::Destroy(ani);
  // Gives the engine a frame to carry out the destruction before the video is watched.
  Frames(1);
  WatchVideo();
  EXPECT_EQ(played, 0);
  EXPECT_FALSE(OfferOpen());
}

TEST_F(RedEnvelopeObjectTest, ANewOpeningForgetsWhatTheLastOneFound) {
  MoveTarget* bubble = FlyingBubble();
  OpenFor(sEventType::CrabBubbleRewardVideo, bubble->gameObject());
  CloseOffer();
  // A null object has to clear both references; otherwise this building's video would finish the
  // bubble of the earlier offer.
  OpenFor(sEventType::BuildingRewardVideo, nullptr);  // a building's envelope: no object
  EXPECT_EQ(Offer()->sEventType, sEventType::BuildingRewardVideo);
  EXPECT_FALSE(Offer()->curBubble);
  EXPECT_FALSE(Offer()->moveTarget);
  CloseOffer();
  // The first close had released the bubble, and the second opening didn't take hold of it again.
  EXPECT_TRUE(Moves(bubble));
}

// The bubble is released by the view's hiding and not by its close button, so being replaced by
// another popup works too.
TEST_F(RedEnvelopeObjectTest, AnotherMiddlePopupTakingThePlaceAlsoLetsTheBubbleGoOn) {
  MoveTarget* bubble = FlyingBubble();
  OpenFor(sEventType::CrabBubbleRewardVideo, bubble->gameObject());
  ShowMid(UIPath::ADDDIAMONDVIEW);
  EXPECT_FALSE(OfferOpen());
  EXPECT_TRUE(Moves(bubble));
}

TEST_F(RedEnvelopeObjectTest, TheObjectMayComeAsItsTransformOrARef) {
  MoveTarget* bubble = FlyingBubble();
  // Sends the event itself instead of using ShowAddRedReward, to choose the form in which the
  // object is passed. Both forms must lead to the same movement.
  game::UIManager::Inst()->ShowViewWithListener(
      UIPath::ADDREDENVELOPEVIEW, game::EventMsgID::EVENT_GAME_ADD_REDREWARD,
      {sEventType::CrabBubbleRewardVideo, bubble->transform()});
  Seconds(0.4f);
  EXPECT_EQ(Offer()->moveTarget.get(), bubble);
  // Closed in between, so the second check can't pass on a reference left by the first opening.
  CloseOffer();
  game::UIManager::Inst()->ShowViewWithListener(
      UIPath::ADDREDENVELOPEVIEW, game::EventMsgID::EVENT_GAME_ADD_REDREWARD,
      {sEventType::CrabBubbleRewardVideo, platform::Ref<GameObject>(bubble->gameObject())});
  Seconds(0.4f);
  EXPECT_EQ(Offer()->moveTarget.get(), bubble);
}

}  // namespace
}  // namespace bonus_test
