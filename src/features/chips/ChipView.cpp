/*
 * Wires the treasure bowl's rule and close buttons, which open the rule view on top and hide the
 * bowl.
 */
#include "features/chips/ChipView.h"

#include "session/GameManager.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void ChipView::InitChild() {
  if (UiUtilData* rule = Util()->Get("parent/RuleBtn"))
    rule->AddButtonClick(platform::Delegate<void()>::Bind<&ChipView::OpenRule>(this));
  for (const char* path : {"parent/Close", "bg/close"})
    if (UiUtilData* close = Util()->Get(path))
      close->AddButtonClick(platform::Delegate<void()>::Bind<&ChipView::Close>(this));
}

void ChipView::OpenRule() {
  UIManager::Inst()->ShowTopView(UIPath::CHIPRULEVIEW);
}

// Hiding comes first. With isOpen true nothing follows; otherwise todayLogined == 0 opens the
// sign-in view and another value, such as 1, opens the turntable.
void ChipView::Close() {
  UIManager::Inst()->HideView(UIPath::CHIPVIEW);
  // The daily pop-ups follow the bowl when they were not shown yet in this run.
  if (GameManager::Inst()->isOpen) return;
  Global* g = Global::Inst();
  if (g->userData.cUserData.todayLogined == 0)
    UIManager::Inst()->ShowMidView(UIPath::SIGNINVIEW);
  else
    GameViewTool::Inst()->ShowTurnTableView();
}

}  // namespace game
