// The main HUD over the farm ("UI/BASE_UI/GameView"): the level and experience bar, the
// diamond and coupon counts, and the buttons that open the feature views. It redraws on every
// player-data refresh and pulses the withdrawal button when the coupons grow.
#pragma once

#include "core/MessageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/ViewBase.h"

namespace game {

class AnimalBaseView;

class GameView : public ViewBase {
 public:
  void Show() override;
  void Hide() override;
  // The redraw of a player-data refresh.
  void RefreshData(const MsgArgs& obj);
  // EVENT_GAME_SETACTIVEGETBTN: shows or hides the animal action panel.
  void SetBtnActive(const MsgArgs& args);
  // EVENT_GAME_GET_red: three pulses of the withdrawal button.
  void RedBtnDoScale(const MsgArgs& args);
  void InviteFun();
  void RecoredFun();
  void ShowLevelTip();

  platform::Button* redBtn() const { return redBtn_.get(); }
  platform::Button* tjhcBtn() const { return tjhcBtn_.get(); }
  AnimalBaseView* animalBaseView() const { return animalBaseView_; }

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  void OpenAddDiamond();
  void OpenCollectMoney();
  void OpenTjhc();
  void AddRedCoin() {}

  platform::Ref<platform::Text> exp_, level_, coin_, red_;
  platform::Ref<platform::Image> levelSlider_, expImg_;
  platform::Ref<platform::Button> redBtn_, tjhcBtn_, inviteBtn_, recoredBtn_;
  AnimalBaseView* animalBaseView_ = nullptr;
};

}  // namespace game
