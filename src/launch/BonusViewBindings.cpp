#include "launch/BonusViewBindings.h"

#include "ads/bonus/AddRedEnvelopeView.h"
#include "ads/bonus/AutoOpenView.h"
#include "ads/bonus/BonusPopupView.h"
#include "ads/bonus/TipsClickAdView.h"
#include "core/BindResource.h"
#include "ui/UILayer.h"

namespace game {

void RegisterBonusViews() {
  BindResourceTable::Register<AddDiamondView>(UIPath::ADDDIAMONDVIEW, 0);
  BindResourceTable::Register<AddDiamondViewController>(UIPath::ADDDIAMONDVIEW, 1);
  BindResourceTable::Register<AddRedEnvelopeView>(UIPath::ADDREDENVELOPEVIEW, 0);
  BindResourceTable::Register<AddRedEnvelopeViewController>(UIPath::ADDREDENVELOPEVIEW, 1);
  BindResourceTable::Register<CrabAddRewardView>(UIPath::CRABADDREWARDVIEW, 0);
  BindResourceTable::Register<CrabAddRewardViewController>(UIPath::CRABADDREWARDVIEW, 1);
  BindResourceTable::Register<AutoOpenView>(UIPath::AUTOOPENVIEW, 0);
  BindResourceTable::Register<AutoOpenViewController>(UIPath::AUTOOPENVIEW, 1);
  BindResourceTable::Register<TipsClickAdView>(UIPath::TIPSCLICKADVIEW, 0);
  BindResourceTable::Register<TipsClickAdViewController>(UIPath::TIPSCLICKADVIEW, 1);
}

}  // namespace game
