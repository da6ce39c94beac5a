// The idle auto-guide, after the first-run guide: every 5 s without a tap or a drag the
// floating hint points at something worth tapping — a land that can breed, an animal, the
// crab blowing bubbles, a driving car, a reward button of the HUD — trying the kinds in turn
// and starting past the last success; every 30 s, when no popup is open, the auto-offer popup
// opens. Held by the camera rig; its clocks restart on every farm tap and drag and whenever
// the pointer is over the UI.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}

namespace game {

class LockItem;
class GuideTipAniContro;

enum class GuideClickType : int32_t {
  FactoryClick = 0,
  Collect_N = 1,
  CrabClick = 2,
  CarClick = 3,
  _UI = 4,
  NONE = 5,
};

// What the crabs and the cars tell the auto-guide: the crab while it blows bubbles and the
// first car that drives with its gift; none when there is none (or no crabs or cars yet).
struct AutoGuideHooks {
  std::function<platform::GameObject*()> crabBlowingBubbles;
  std::function<platform::GameObject*()> drivingCar;

  static AutoGuideHooks& Get() {
    static AutoGuideHooks hooks;
    return hooks;
  }
  static void Reset() { Get() = {}; }
};

// Chooses and places the hint.
class AutoGuideClick {
 public:
  static constexpr float kFollowSeconds = 8;
  static constexpr float kUiSeconds = 60;

  // One try of a kind; true when the hint was placed.
  bool Try(GuideClickType kind);

  GuideClickType _guideClickType = GuideClickType::FactoryClick;
  platform::Ref<GuideTipAniContro> guideImage;
  std::vector<platform::Ref<LockItem>> lockItems;
  bool isRandom = true;
  int32_t randomCount = 5;
  int32_t currentRandomCount = 0;

 private:
  bool Factory();
  bool Animal();
  bool Follow(platform::GameObject* obj, const char* child);
  bool Ui();
};

class AutoGuide final : public platform::Component {
 public:
  static constexpr const char* kHintResource = "GuideTip";

  AutoGuide() = default;
  AutoGuide(const AutoGuide& o) : platform::Component(o) {}

  // The hint under the HUD's layer, the land slots; from now on the clocks run.
  void Init();
  // Both clocks from 0, the hint out.
  void SetCurrentTime();
  // One hint round, from the stored kind on.
  void AutoSeclet();
  // A round from `start`: tries kinds in turn until one places the hint; answers the kind the
  // next round starts from (past the success, or back to the first after the last kind).
  static GuideClickType Round(GuideClickType start,
                              const std::function<bool(GuideClickType)>& tryKind);

  platform::Ref<GuideTipAniContro> guideImage;
  AutoGuideClick autoGuideClick;
  GuideClickType guideClickType = GuideClickType::FactoryClick;
  float totalTIme = 5, currentTime = 0;
  float _autoShowViewTotalTime = 30, _autoShowViewTime = 0;
  bool isRandom = true;
  bool initSuccess = false;

  static void Register();  // "AutoGuide", "GuideTipAniContro"

 protected:
  void Update() override;

 private:
  static bool OnlyTheHudIsOpen();
};

}  // namespace game
