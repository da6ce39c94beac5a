/*
 * Two clocks advance in Update once Init has run and the first-run guide is over. The short one
 * starts a hint round: Round walks the kinds from the stored one on, AutoGuideClick::Try looks for
 * a target of each kind, and the first one found is handed to the shared hint component. The long
 * one opens the offer popup if nothing but the HUD is showing. SetCurrentTime restarts both clocks
 * and fades the hint.
 */
#include "guide/AutoGuide.h"

#include "core/LoadManager.h"
#include "core/ProcessState.h"
#include "farm/AnimalsBase.h"
#include "farm/FactoryManager.h"
#include "farm/FarmRandom.h"
#include "farm/LockItem.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/camera/CameraUtils.h"
#include "guide/GuideTipAniContro.h"
#include "hud/GameViewController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/text/Decimal.h"
#include "session/GameManager.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UILayerMgr.h"
#include "ui/UIManager.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { AutoGuideHooks::Reset(); });
}  // namespace

// ---- the tries ------------------------------------------------------------------------------

bool AutoGuideClick::Try(GuideClickType kind) {
  // The hint is empty when its template could not be loaded; each kind then fails and the round
  // simply ends.
  if (!guideImage) return false;
  switch (kind) {
    case GuideClickType::FactoryClick:
      return Factory();
    case GuideClickType::Collect_N:
      return Animal();
    case GuideClickType::CrabClick: {
      // The hook itself may be unset until a crab installs it, and calling an empty std::function
      // throws, so it is tested before the call.
      const auto& crab = AutoGuideHooks::Get().crabBlowingBubbles;
      return crab && Follow(crab(), "head");
    }
    case GuideClickType::CarClick: {
      const auto& car = AutoGuideHooks::Get().drivingCar;
      return car && Follow(car(), "head");
    }
    case GuideClickType::_UI:
      return Ui();
    case GuideClickType::NONE:
      break;
  }
  return false;
}

// Aims at the named child, or at the object itself when it has no such child. The view test uses
// the position of the node finally chosen, so the hint does not point off screen. A null or
// inactive object is a plain failure and lets the round go on.
bool AutoGuideClick::Follow(platform::GameObject* obj, const char* child) {
  if (!obj || !obj->activeInHierarchy()) return false;
  platform::GameObject* node = obj->FindChild(child);
  if (!node) node = obj;
  if (!CameraUtils::IsInView(node->transform()->position())) return false;
  guideImage->SetTarget(node, true, kFollowSeconds);
  return true;
}

// The first land in slot order with room, unlocked and in view.
bool AutoGuideClick::Factory() {
  const int32_t level = Global::Inst()->userData.level;
  for (const auto& slot : lockItems) {
    // A full land has no room to breed; empty slot references are passed over too.
    if (!slot || slot->animalsCount >= slot->animalsMaxCount) continue;
    // A land whose unlock level cannot be read stays locked.
    const std::optional<int32_t> unlockAt = platform::ParseDecimal<int32_t>(slot->lockLevel);
    // At level 3 a land with lockLevel "5" is skipped, one with "3" is tried.
    if (!unlockAt || *unlockAt > level) continue;
    if (Follow(slot->gameObject(), "head")) return true;
  }
  return false;
}

// In each land's herd one animal drawn from all but the last; the first such in view.
bool AutoGuideClick::Animal() {
  FactoryManager* farm = FactoryManager::Inst();
  if (!farm) return false;
  for (auto& [land, herd] : farm->animalsObjs) {
    if (herd.empty()) continue;
    const int32_t last = static_cast<int32_t>(herd.size()) - 2;
    // Herds of one or two animals give last <= 0 and take index 0 without a draw; a herd of five
    // calls Range(0, 3).
    const int32_t pick = last <= 0 ? 0 : FarmRandom::Shared().Range(0, last);
    FSMBase* animal = herd[static_cast<size_t>(pick)].get();
    if (!animal || !CameraUtils::IsInView(animal->transform()->position())) continue;
    platform::GameObject* mid = animal->gameObject()->FindChild("mid");
    if (mid && !CameraUtils::IsInView(mid->transform()->position())) return false;
    guideImage->SetTarget(mid ? mid : animal->gameObject(), true, kFollowSeconds);
    return true;
  }
  return false;
}

// The HUD's wheel or daily-reward button, where it has one to offer.
bool AutoGuideClick::Ui() {
  auto* hud = UIManager::Inst()->GetViewObject<GameViewController>(UIPath::GAMEVIEW);
  if (!hud) return false;
  const platform::Vector3 at = hud->GetBtnTrans();
  // The HUD answers with a huge x when it has no button to offer, so the position must be tested
  // before it is used.
  if (at.x >= 9999999) return false;
  guideImage->SetTarget(at, false, kUiSeconds);
  return true;
}

// ---- the clocks -----------------------------------------------------------------------------

void AutoGuide::Init() {
  // The hint is created and the land slots are copied on the first call only; later calls change
  // nothing.
  if (initSuccess) return;
  UILayerMgr* layers = UILayerMgr::Inst();
  platform::Transform* layer = layers ? layers->GetLayerTrans(UILayer::BASE_UI) : nullptr;
  if (platform::GameObject* hint =
          LoadManager::Inst()->LoadTemplateAndInstantiate(kHintResource, layer))
    guideImage = platform::Ref<GuideTipAniContro>(hint->GetComponent<GuideTipAniContro>());
  autoGuideClick._guideClickType = GuideClickType::FactoryClick;
  autoGuideClick.guideImage = guideImage;
  autoGuideClick.lockItems.clear();
  if (FactoryManager* farm = FactoryManager::Inst())
    for (const auto& slot : farm->lockItems()) autoGuideClick.lockItems.push_back(slot);
  // Set even when the hint or the farm was not found: the rounds then place less or nothing, but
  // the popup clock still runs.
  initSuccess = true;
}

void AutoGuide::SetCurrentTime() {
  currentTime = 0;
  _autoShowViewTime = 0;
  if (guideImage) guideImage->DoFade();
}

// Starting at CrabClick (2) with no crab but a driving car, it tries 2, places 3 and answers 4. A
// success of _UI answers NONE, and the round after that only turns NONE back into FactoryClick
// without a try. The start must not lie beyond NONE, since the loop ends only there or on a
// success.
GuideClickType AutoGuide::Round(GuideClickType kind,
                                const std::function<bool(GuideClickType)>& tryKind) {
  for (;;) {
    if (kind == GuideClickType::NONE) return GuideClickType::FactoryClick;
    const bool placed = tryKind(kind);
    kind = static_cast<GuideClickType>(static_cast<int32_t>(kind) + 1);
    if (placed) return kind;
  }
}

void AutoGuide::AutoSeclet() {
  guideClickType =
      Round(guideClickType, [this](GuideClickType k) { return autoGuideClick.Try(k); });
}

bool AutoGuide::OnlyTheHudIsOpen() {
  UIManager* ui = UIManager::Inst();
  for (int l = 0; l < static_cast<int>(UILayer::COUNT); ++l) {
    // Each layer is checked because a popup may sit on a different one than the HUD; empty stacks
    // pass.
    const auto& stack = ui->Stack(static_cast<UILayer>(l));
    for (const std::string& path : stack)
      if (path != UIPath::GAMEVIEW) return false;
  }
  return ui->IsShow(UIPath::GAMEVIEW);
}

void AutoGuide::Update() {
  if (!initSuccess || !Fram::Utils::GuideIsOver()) return;
  // Comes before the time is added, so while the pointer stays over the UI neither clock gets
  // beyond one frame's time.
  if (Fram::Utils::IsClickPointInUI()) SetCurrentTime();
  const float dt = platform::Time::deltaTime();
  currentTime += dt;
  if (currentTime >= totalTIme) {
    currentTime = 0;
    AutoSeclet();
  }
  _autoShowViewTime += dt;
  if (_autoShowViewTime >= _autoShowViewTotalTime) {
    // Restarted before the conditions are tested: if a popup is open at that moment, the offer
    // waits another full interval instead of appearing as soon as the popup closes.
    _autoShowViewTime = 0;
    GameManager* session = GameManager::Inst();
    if (session && session->isStartGame && OnlyTheHudIsOpen())
      UIManager::Inst()->ShowTop_Up_View(UIPath::AUTOOPENVIEW);
  }
}

void AutoGuide::Register() {
  // Stands before the early return so that the hint's component is registered whether or not
  // AutoGuide already is.
  GuideTipAniContro::Register();
  if (platform::ComponentRegistry::Has("AutoGuide")) return;
  platform::ComponentRegistry::Register<AutoGuide>("AutoGuide");
}

}  // namespace game
