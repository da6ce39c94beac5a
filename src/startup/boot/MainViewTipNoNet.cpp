/*
 * Binds the close button to hiding this tip through the UI manager; without the button nothing is
 * bound.
 */
#include "startup/boot/MainViewTipNoNet.h"

#include "ui/UIManager.h"

namespace game {

void MainViewTipNoNet::InitChild() {
  if (UiUtilData* close = Util()->Get("bg/close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&MainViewTipNoNet::Close>(this));
}

void MainViewTipNoNet::Close() {
  UIManager::Inst()->HideTipView(UIPath::MAINVIEWTIPNONET);
}

}  // namespace game
