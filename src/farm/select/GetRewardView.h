// The collection popup ("UI/MIDDLE_UI/GetRewardView"): opened by a tap on a ripe animal, it
// collects the animal for a red envelope the server decides — directly, or after a rewarded
// video. The popup sits above the banner while one is shown.
//
//   UIManager::Inst()->ShowViewWithListener(UILayer::MIDDLE_UI, UIPath::GETREWARDVIEW,
//       EventMsgID::EVENT_GAME_SHOWCLICKANIMALNIEW, {animal->transform()});
#pragma once

#include <memory>

#include "core/MessageSystem.h"
#include "farm/AnimalData.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/ViewBase.h"

namespace platform {
class Button;
}  // namespace platform

namespace game {

class AnimalsBase;
class FSMBase;

class GetRewardView final : public ViewBase {
 public:
  // Where "bg" sits while no banner moves it.
  static constexpr platform::Vector3 kBgPosition{0, 140, 0};

  GetRewardView() = default;
  GetRewardView(const GetRewardView& o) : ViewBase(o) {}

  // Plays the banner and interstitial, lifts "bg" above a shown banner, then shows.
  void Show() override;
  // Hides, hides the banner again, and puts "bg" back once the hide animation has run.
  void Hide() override;

  // [the animal's transform (or object)]: the animal this popup collects.
  void ShowClickAnimal(const MsgArgs& args);
  void CloseView();
  // "bg/normalRewardBtn": asks the server for the red envelope, collecting when granted.
  void NormalReward();
  // "bg/adRewardBtn": a rewarded video; the confirmed reward collects.
  void AdReward();
  // Collects the animal when it is ripe (or tips that it is not), and closes the popup.
  void GetAnimal();

  platform::Ref<platform::RectTransform> bg;
  platform::Ref<AnimalsBase> animalsBase;
  std::shared_ptr<AnimalData> animalData;
  platform::Ref<FSMBase> fSMBase;
  platform::Button* adRewardBtn() const { return _adRewardBtn.get(); }

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::Button> _adRewardBtn;
  // Set by a collection request until the popup is shown again: one animal, one reward.
  bool _collecting = false;
};

}  // namespace game
