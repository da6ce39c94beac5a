/*
 * Adds ten entries to the shared bind table, a view and a controller for each of five popup paths.
 * The two halves of a popup are joined only by using the same UIPath constant, and BindSlot says
 * which half a class fills.
 */
#include "launch/BonusViewBindings.h"

#include "ads/bonus/AddRedEnvelopeView.h"
#include "ads/bonus/AutoOpenView.h"
#include "ads/bonus/BonusPopupView.h"
#include "ads/bonus/TipsClickAdView.h"
#include "core/BindResource.h"
#include "ui/UILayer.h"

namespace game {

// There is no check for earlier entries here, unlike in RegisterBootViews, so a second call would
// run all ten registrations again. A new popup needs its view and its controller registered under
// one path.
void RegisterBonusViews() {
  BindResourceTable::Register<AddDiamondView>(UIPath::ADDDIAMONDVIEW, BindSlot::View);
  BindResourceTable::Register<AddDiamondViewController>(UIPath::ADDDIAMONDVIEW,
                                                        BindSlot::Controller);
  BindResourceTable::Register<AddRedEnvelopeView>(UIPath::ADDREDENVELOPEVIEW, BindSlot::View);
  BindResourceTable::Register<AddRedEnvelopeViewController>(UIPath::ADDREDENVELOPEVIEW,
                                                            BindSlot::Controller);
  BindResourceTable::Register<CrabAddRewardView>(UIPath::CRABADDREWARDVIEW, BindSlot::View);
  BindResourceTable::Register<CrabAddRewardViewController>(UIPath::CRABADDREWARDVIEW,
                                                           BindSlot::Controller);
  BindResourceTable::Register<AutoOpenView>(UIPath::AUTOOPENVIEW, BindSlot::View);
  BindResourceTable::Register<AutoOpenViewController>(UIPath::AUTOOPENVIEW, BindSlot::Controller);
  BindResourceTable::Register<TipsClickAdView>(UIPath::TIPSCLICKADVIEW, BindSlot::View);
  BindResourceTable::Register<TipsClickAdViewController>(UIPath::TIPSCLICKADVIEW,
                                                         BindSlot::Controller);
}

}  // namespace game
