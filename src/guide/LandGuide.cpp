/*
 * Plays steps 0 to 7 of the guide: breeding a calf, speeding it up and collecting it. The
 * constructor registers one handler per step; GuideView runs the one for its index, and the
 * handler acts on the game and then, often after a delay, aims the guide button for the next tap.
 * The steps share the calf (animalsBase), found in step 1, and serverdata_, the envelope amount
 * asked for in step 0. Delayed code checks alive_ before it goes on, since it may run after this
 * object is gone.
 */
#include "guide/LandGuide.h"

#include "ads/AdMgr.h"
#include "ads/RewardView.h"
#include "core/MessageManager.h"
#include "farm/AnimalsBase.h"
#include "farm/AnimalsMgr.h"
#include "farm/FactoryManager.h"
#include "farm/GrowSystem.h"
#include "farm/LockItem.h"
#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/camera/CameraFollow.h"
#include "farm/camera/CameraTouchController.h"
#include "farm/select/AnimalBaseView.h"
#include "farm/select/GenerateCattleView.h"
#include "farm/select/GetRewardView.h"
#include "guide/GuideCenter.h"
#include "guide/GuideView.h"
#include "hud/GameView.h"
#include "net/RequestWeb.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {
namespace {

constexpr const char* kListContent = "parent/Scroll View/Viewport/Content";
constexpr const char* kListClose = "parent/Scroll View/Close";

// Null until the farm exists and has a land; callers then go on without it.
LockItem* FirstLand() {
  FactoryManager* farm = FactoryManager::Inst();
  if (!farm || farm->lockItems().empty()) return nullptr;
  return farm->lockItems()[0].get();
}

// Starts or stops the animal's growth timer. It does nothing when the animal, its grow system or
// its timer is missing, so the steps call it unchecked.
void SetGrowing(AnimalsBase* animal, bool on) {
  GrowSystem* grow = animal ? animal->growSystem() : nullptr;
  if (!grow || !grow->timer) return;
  if (on)
    grow->timer->start();
  else
    grow->timer->stop();
}

}  // namespace

// The handlers are bound to this object by raw pointer, so the registry must not run them after it
// is gone. _1 stands for the tip text, which no handler here uses.
LandGuide::LandGuide(GuideCenter& center) {
  using namespace std::placeholders;
  center.AddGuide(GuideID::GUIDE_CLICK_ANIMALHOME,
                  std::bind(&LandGuide::ClickAnimalHome, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_ANIMAL, std::bind(&LandGuide::GeneratorAnimal, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_CLOSEGVIEW,
                  std::bind(&LandGuide::CloseGeneratorView, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_SPEED_UP,
                  std::bind(&LandGuide::ClickAnimalSpeedUp, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_SHOWCOLLECTVIEW,
                  std::bind(&LandGuide::ClickShowCollectAnimal, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_GETREWARD, std::bind(&LandGuide::ClickGetReward, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_SHOWVIDEOCOLLECTVIEW,
                  std::bind(&LandGuide::ClickShowVideoReward, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_COLLECT, std::bind(&LandGuide::CollectAnimal, this, _1));
}

// The child "mid" if the animal has one, else the animal itself; null while no calf has been
// found, and Point then does nothing.
platform::GameObject* LandGuide::AnimalTarget() const {
  if (!animalsBase) return nullptr;
  platform::GameObject* animal = animalsBase->gameObject();
  platform::GameObject* mid = animal->FindChild("mid");
  return mid ? mid : animal;
}

// Step 0: the first land's breeding list, then its first row; the server's free envelope.
bool LandGuide::ClickAnimalHome(const std::string&) {
  if (LockItem* land = FirstLand()) {
    AnimalsMgr::Inst()->nodeMgr = platform::Ref<NodeMgr>(land->nodeMgr());
    AnimalsMgr::Inst()->bornMgr = platform::Ref<BornMgr>(land->bornMgr());
  }
  UIManager::Inst()->ShowView(UIPath::GENERATECATTLEVIEW);
  // The callbacks below capture this, and the web answer in particular can come late, so each
  // checks the token before using a member.
  std::weak_ptr<int> alive = alive_;
  guide::After(2, [this, alive] {
    if (alive.expired()) return;
    view = platform::Ref<GenerateCattleView>(
        UIManager::Inst()->GetViewObject<GenerateCattleView>(UIPath::GENERATECATTLEVIEW));
    platform::RectTransform* content = guide::ViewPart(UIPath::GENERATECATTLEVIEW, kListContent);
    if (content && content->childCount() > 1)
      guide::Point(dynamic_cast<platform::RectTransform*>(content->GetChild(1)));
  });
  AdMgr::SendType(sEventType::GameGuide);
  RequestWeb::RequestGameGuide2000([this, alive](const HttpCallBackArgs& args) {
    auto back = args.Json2TFirst<RequestGameGuide2000Back>();
    if (!back || alive.expired()) return;
    // Steps 3 and 4 read this when they run: an answer that comes later, or one that does not
    // parse, leaves them with the earlier value.
    serverdata_ = back->Red;
    platform::Debug::Log("新手教程返回值： " + std::to_string(serverdata_));
  });
  return true;
}

// Step 1: breeds from the first row; the calf stands still and does not grow yet.
bool LandGuide::GeneratorAnimal(const std::string&) {
  platform::RectTransform* content = guide::ViewPart(UIPath::GENERATECATTLEVIEW, kListContent);
  if (content && content->childCount() > 1)
    if (auto* row = content->GetChild(1)->gameObject()->GetComponent<GenerateCattleItem>())
      row->Breed();
  FactoryManager* farm = FactoryManager::Inst();
  LockItem* land = FirstLand();
  if (farm && land) {
    auto& herd = farm->animalsObjs[land->LandID];
    // The last animal in the first land's list is taken as the calf, so Breed() must have added it
    // before returning. With an empty list, fsm and animalsBase keep their old values.
    if (!herd.empty() && herd.back()) {
      fsm = herd.back();
      if (auto* mover = fsm->GetComponent<AstarAIPro>()) mover->SetEnabled(false);
      animalsBase = platform::Ref<AnimalsBase>(fsm->GetComponent<AnimalsBase>());
      SetGrowing(animalsBase.get(), false);
    }
  }
  guide::Point(guide::ViewPart(UIPath::GENERATECATTLEVIEW, kListClose));
  return true;
}

// Step 2: closes the list; the camera follows the calf while it grows for one second.
bool LandGuide::CloseGeneratorView(const std::string&) {
  UIManager::Inst()->HideView(UIPath::GENERATECATTLEVIEW);
  SetGrowing(animalsBase.get(), false);
  CameraTouchController* camera = CameraTouchController::Inst();
  if (camera && animalsBase) {
    camera->ChangeCameraFollowState(true);
    if (CameraFollow* follow = camera->cameraFollow()) {
      follow->offset = {11.5f, 136.1f, 149.73f};
      follow->moveSmoth = 1;
      // The calf's foot as a point of the farm: the offset frames it from the farm's side,
      // whichever way the calf happens to face.
      platform::GameObject* foot = animalsBase->gameObject()->FindChild("foot");
      platform::GameObject* focus = platform::GameObject::Create("GuideFocus");
      focus->transform()->SetPosition(
          (foot ? foot->transform() : animalsBase->transform())->position());
      focus_ = platform::Ref<platform::GameObject>(focus);
      follow->SetTarget(focus->transform());
    }
  }
  std::weak_ptr<int> alive = alive_;
  // Counted from the tap, the camera stops following at 1.5 s and growth starts; at 2.5 s growth
  // stops again and the guide button moves to the speed-up button.
  guide::After(1.5f, [this, alive] {
    if (alive.expired()) return;
    if (CameraTouchController* c = CameraTouchController::Inst()) c->ChangeCameraFollowState(false);
    // Destroyed only after following is switched off, so the camera is not left following a
    // destroyed target.
    if (focus_) platform::Destroy(focus_.get());
    SetGrowing(animalsBase.get(), true);
    guide::After(1, [this, alive] {
      if (alive.expired()) return;
      SetGrowing(animalsBase.get(), false);
      auto* hud = UIManager::Inst()->GetViewObject<GameView>(UIPath::GAMEVIEW);
      animalBaseView = platform::Ref<AnimalBaseView>(hud ? hud->animalBaseView() : nullptr);
      if (animalBaseView) guide::Point(animalBaseView->accelerateBtn());
    });
  });
  return true;
}

// Step 3: a free speed-up; without a free envelope the next step is 6.
bool LandGuide::ClickAnimalSpeedUp(const std::string&) {
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_SETACTIVEGETBTN, {false});
  if (animalsBase) {
    animalsBase->AccelerateAnimal();
    SetGrowing(animalsBase.get(), true);
  }
  guide::Point(AnimalTarget(), true);
  // GuideFun adds one after this handler returns true: 5 here becomes 6, which skips the envelope
  // steps 4 and 5. A NewUserCount of 1 takes this route even when serverdata_ is not 0.
  if (Global::Inst()->userData.sUserData.NewUserCount == 1 || serverdata_ == 0)
    if (GuideView* v = GuideView::Inst()) v->index = 5;
  return true;
}

void LandGuide::OpenCollection() {
  if (!animalsBase) return;
  UIManager::Inst()->ShowViewWithListener(UILayer::MIDDLE_UI, UIPath::GETREWARDVIEW,
                                          EventMsgID::EVENT_GAME_SHOWCLICKANIMALNIEW,
                                          {animalsBase->transform()});
}

void LandGuide::PointAtVideoButton() {
  // Looks the popup up afresh on each call and keeps it in getRewardView, which CollectAnimal's
  // reward callback uses later.
  getRewardView = platform::Ref<GetRewardView>(
      UIManager::Inst()->GetViewObject<GetRewardView>(UIPath::GETREWARDVIEW));
  if (getRewardView) guide::Point(getRewardView->adRewardBtn());
}

// Step 4: the free envelope when the player has none yet, else the collection popup.
bool LandGuide::ClickShowCollectAnimal(const std::string&) {
  std::weak_ptr<int> alive = alive_;
  // The server paid the free envelope with its answer: it is shown (and so credited) whatever
  // the balance — a gift before this step leaves the balance above 0, and the envelope must
  // not go missing on the client for it. The server pays it once, so a replay gets 0.
  if (serverdata_ != 0) {
    platform::Debug::Log("获得2000免费红包，直接显示奖励");
    ShowRewardPopup(static_cast<int32_t>(serverdata_), RewardType::FreeR_D);
    // The popup gets a second to appear before its close button is looked up; if it is not there
    // by then, nothing is pointed at.
    guide::After(1, [alive] {
      if (alive.expired()) return;
      auto* reward = UIManager::Inst()->GetViewObject<RewardViewController>(UIPath::REWARDVIEW);
      if (reward) guide::Point(reward->close());
    });
  } else {
    platform::Debug::Log("看广告收取牛牛");
    OpenCollection();
    guide::After(1, [this, alive] {
      if (!alive.expired()) PointAtVideoButton();
    });
    if (GuideView* v = GuideView::Inst()) v->index = 7;
  }
  return true;
}

// Step 5: closes the free envelope; the animal again.
bool LandGuide::ClickGetReward(const std::string&) {
  UIManager::Inst()->HideView(UIPath::REWARDVIEW);
  guide::Point(AnimalTarget(), true);
  return true;
}

// Step 6: the collection popup.
bool LandGuide::ClickShowVideoReward(const std::string&) {
  OpenCollection();
  std::weak_ptr<int> alive = alive_;
  // This handler has returned by the time the wait ends, so the index is already 7 when the button
  // is aimed.
  guide::After(1, [this, alive] {
    if (!alive.expired()) PointAtVideoButton();
  });
  return true;
}

// Step 7: the collection's video; the confirmed reward collects the animal.
bool LandGuide::CollectAnimal(const std::string&) {
  std::weak_ptr<int> alive = alive_;
  // A started video counts as performed, so GuideFun moves the index from 7 to 8 without waiting
  // for the outcome; the animal is collected only in the reward callback.
  const bool started = AdMgr::PlayAD(
      sEventType::FirstRewardVideo, VideoRewardCallBackType::Common,
      [this, alive](const RewardVideoCheckBack&) {
        if (alive.expired()) return;
        if (getRewardView) getRewardView->GetAnimal();
        guide::After(2, [alive] {
          if (alive.expired()) return;
          auto* reward = UIManager::Inst()->GetViewObject<RewardViewController>(UIPath::REWARDVIEW);
          if (reward) guide::Point(reward->close());
        });
      },
      [this, alive] {
        // Refused, lost, or closed early: the same video button, tappable again.
        if (alive.expired()) return;
        // Takes back that move: the index and the saved progress return to 7, so the next tap
        // plays the video again.
        guide::RetryStep(static_cast<int>(GuideID::GUIDE_CLICK_COLLECT),
                         [this] { PointAtVideoButton(); });
      });
  // Returning false keeps the index at 7, so no RetryStep is needed. GuideFun switches the button
  // off after this returns; it takes taps again once the circle has shrunk.
  if (!started) {
    PointAtVideoButton();
    return false;
  }
  return true;
}

}  // namespace game
