/*
 * Hides the rules page when either of its two close buttons is pressed; a button the view lacks is
 * skipped.
 */
#include "features/chips/ChipRuleView.h"

#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void ChipRuleView::Close() {
  UIManager::Inst()->HideView(UIPath::CHIPRULEVIEW);
}

void ChipRuleView::InitChild() {
  for (const char* path : {"parent/Close", "bg/close"})
    if (UiUtilData* close = Util()->Get(path))
      close->AddButtonClick(platform::Delegate<void()>::Bind<&ChipRuleView::Close>(this));
}

}  // namespace game
