// The speed-up panel of the main game view: it appears over a growing animal that was tapped
// or just bred, follows its head, counts down its remaining growing time ("mm:ss" and a fill)
// and sells an instant ripening for 20 diamonds. It fades out by itself once the animal is
// ripe, and on EVENT_GAME_SETACTIVEGETBTN with false.
//
//   AnimalBaseView::AttachTo(gameView->FindChild("AnimalBaseView"));
//   bus.DispatchMsg(EventMsgID::EVENT_GAME_SHOWACCELERATE, {animal->transform()});
#pragma once

#include <memory>
#include <string>

#include "core/MessageSystem.h"
#include "farm/AnimalData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

namespace game {

class AnimalsBase;

class AnimalBaseView final : public platform::Component {
 public:
  static constexpr int32_t kSpeedUpDiamonds = 20;

  AnimalBaseView() = default;
  AnimalBaseView(const AnimalBaseView&) = delete;

  // The panel on `node` (the game view's child "AnimalBaseView"), attached when it is not
  // there yet, and initialised; none without a node.
  static AnimalBaseView* AttachTo(platform::GameObject* node);

  // Finds "parent", "parent/getBtn", "parent/timebg/timeTex", "parent/timebg/timeImg" and the
  // panel's canvas group, wires the button and listens for the panel's events. Once.
  void Init();
  // [the animal's transform (or object)]: shows the panel over that animal.
  void ShowAccelerate(const MsgArgs& args);
  // [bool]: false fades the panel out.
  void SetActiveGetBtn(const MsgArgs& args);
  // The button: pays 20 diamonds for an instant ripening, or tips that there are too few.
  void Accelerate();
  // Shows (alpha 1, taps on) or hides (alpha 0, taps off) the panel at once.
  void SetVisible(bool visible);
  bool IsVisible() const;

  AnimalsBase* animalsBase() const { return _animalsBase.get(); }
  const std::shared_ptr<AnimalData>& animalData() const { return _animalData; }
  platform::GameObject* Parent() const { return parent.get(); }
  platform::Button* accelerateBtn() const { return _accelerateBtn.get(); }

  platform::Ref<platform::GameObject> currentAnimal;
  platform::Ref<platform::GameObject> transHead;
  platform::Ref<platform::GameObject> parent;
  platform::Ref<platform::Text> timeTex;
  platform::Ref<platform::Image> timeImg;
  platform::Ref<platform::CanvasGroup> canvasGroup;
  bool isInit = false;

 protected:
  void Start() override;
  // After the animals have moved: follows the head and redraws the countdown.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FollowHead();

  platform::Ref<AnimalsBase> _animalsBase;
  std::shared_ptr<AnimalData> _animalData;
  platform::Ref<platform::Button> _accelerateBtn;
};

// The animal a bus argument names: a transform or an object of the animal, or none.
platform::GameObject* AnimalObjectOf(const MsgArgs& args, size_t index = 0);

}  // namespace game
