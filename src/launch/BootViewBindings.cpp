/*
 * Adds the boot screens' classes to the shared bind table, unless an earlier call has already done
 * so.
 */
#include "launch/BootViewBindings.h"

#include "core/BindResource.h"
#include "startup/boot/LoadingView.h"
#include "startup/boot/MainView.h"
#include "startup/boot/MainViewController.h"
#include "startup/boot/MainViewTipNoNet.h"
#include "ui/UILayer.h"

namespace game {

void RegisterBootViews() {
  // Once per declaration table (tests clear it between cases).
  for (const auto& e : BindResourceTable::Entries())
    if (*e.cls.type == typeid(MainView)) return;
  // MainView also serves as the mark that the guard above looks for, so it has to stay in this
  // list.
  BindResourceTable::Register<MainView>(UIPath::MAINVIEW, BindSlot::View);
  BindResourceTable::Register<MainViewController>(UIPath::MAINVIEW, BindSlot::Controller);
  // This view and the next are bound without a controller.
  BindResourceTable::Register<LoadingView>(UIPath::LOADINGVIEW, BindSlot::View);
  BindResourceTable::Register<MainViewTipNoNet>(UIPath::MAINVIEWTIPNONET, BindSlot::View);
}

}  // namespace game
