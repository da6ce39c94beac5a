// Steps 0 to 7 of the guide, on the farm: open the first land's breeding list, breed, close it
// and follow the calf, speed it up for free, then collect it — a free red envelope first when
// the server grants the new player one, then with a rewarded video.
#pragma once

#include <string>

#include "guide/GuideSteps.h"
#include "platform/engine/Object.h"

namespace game {

class GuideCenter;
class GenerateCattleView;
class FSMBase;
class AnimalsBase;
class AnimalBaseView;
class GetRewardView;

class LandGuide {
 public:
  explicit LandGuide(GuideCenter& center);

  bool ClickAnimalHome(const std::string& nextTip);         // 0
  bool GeneratorAnimal(const std::string& nextTip);         // 1
  bool CloseGeneratorView(const std::string& nextTip);      // 2
  bool ClickAnimalSpeedUp(const std::string& nextTip);      // 3
  bool ClickShowCollectAnimal(const std::string& nextTip);  // 4
  bool ClickGetReward(const std::string& nextTip);          // 5
  bool ClickShowVideoReward(const std::string& nextTip);    // 6
  bool CollectAnimal(const std::string& nextTip);           // 7

  // The free red envelope the server grants a new player; 0 until it answers.
  int serverdata() const { return serverdata_; }
  void SetServerdata(int red) { serverdata_ = red; }

  platform::Ref<GenerateCattleView> view;
  platform::Ref<FSMBase> fsm;
  platform::Ref<AnimalsBase> animalsBase;
  platform::Ref<AnimalBaseView> animalBaseView;
  platform::Ref<GetRewardView> getRewardView;

 private:
  void OpenCollection();
  void PointAtVideoButton();
  platform::GameObject* AnimalTarget() const;

  int serverdata_ = 0;
  platform::Ref<platform::GameObject> focus_;  // the point the camera follows in step 2
  guide::AliveToken alive_ = guide::MakeToken();
};

}  // namespace game
