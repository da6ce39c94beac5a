// The reward popup "UI/TOP_UI/RewardView": every reward the server grants is shown and
// credited here. It opens with EVENT_GAME_GET_REWARD and [data, RewardType]; it shows one tile
// per granted currency, plays a sound and its effect, shows a banner and an interstitial
// around itself, and when it hides lets the currencies fly to the HUD, opens the ad-tips
// popup when the server asked for it and starts the extra-reward chain.
//
// A second reward that arrives while the popup is open is credited and added to what the
// popup shows; the first one's ad-tips content is kept.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "ads/AdTypes.h"
#include "ads/RewardItem.h"
#include "core/MessageSystem.h"
#include "data/records/ChipReplies.h"
#include "data/records/UserData.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/ui/Selectable.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

// Opens the reward popup with a reward, or hands the reward to it when it is already open.
void ShowRewardPopup(std::any data, RewardType kind);

class RewardView final : public ViewBase {
 public:
  RewardView() = default;
  RewardView(const RewardView& o) : ViewBase(o) {}
  // Closes the popup once its show animation is complete.
  void Close();

 protected:
  void InitChild() override;
};

class RewardViewController final : public ControllerBase {
 public:
  RewardViewController() = default;
  RewardViewController(const RewardViewController& o) : ControllerBase(o) {}
  ~RewardViewController() override;

  platform::Ref<platform::Transform> bg, fx;
  int32_t exp_ = 0, Red = 0, Diamond = 0;
  float tjhcNum = 0;
  std::vector<RewardItem*> rewardItems;
  std::unique_ptr<RewardItem> expItem, diamondItem, redItem, chipItem, tjhcItem;
  PieceList chipItemDatas;
  UpdatePieceList chipItemDatasUpdate;
  platform::Ref<platform::Button> close_;
  RewardItemMgr rewardItemMgr;
  platform::Ref<platform::ParticleEffect> particleFx;
  std::optional<RewardVideoCheckBack> reward;

  platform::Button* close() const { return close_.get(); }
  void ShowReward(const MsgArgs& args);
  void Show() override;
  void Hide() override;
  void Close();
  void ShowCloseButton();

  static constexpr platform::Vector3 kBgPos{0, 81, 0};
  static constexpr platform::Vector3 kFxPos{0, 347, 0};

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  bool open_ = false;       // shown and not yet hidden
  bool hasReward_ = false;  // a reward arrived since the popup opened: the next one adds to it
  uint64_t openings_ = 0;
  UserData* userData_ = nullptr;
};

}  // namespace game
