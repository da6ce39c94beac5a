/*
 * Switches the list's header row between hidden, waiting and failed looks. Find() must run first,
 * since it fills the references the other methods use; each visible state then sets the arrow, the
 * waiting icon and one of two labels.
 */
#include "features/chips/UpdateIconItem.h"

#include "features/chips/ChipRowParts.h"
#include "platform/engine/GameObject.h"

namespace game {

void UpdateIconItem::Find() {
  platform::GameObject* root = gameObject();
  mRoot = platform::Ref<platform::GameObject>(root);
  mText = root->FindChildComponent<platform::Text>("Text");
  mFailTex = root->FindChildComponent<platform::Text>("FailText");
  mArrow = platform::Ref<platform::GameObject>(root->FindChild("Arrow"));
  mWaitingIcon = platform::Ref<platform::GameObject>(root->FindChild("WaitingIcon"));
}

void UpdateIconItem::LoadNone() {
  chip_rows::SetActive(mRoot.get(), false);
}

void UpdateIconItem::LoadWaitRelease() {
  // Hiding the root leaves the children as they were, so each visible state sets both icons itself
  // rather than rely on the state before.
  chip_rows::SetActive(mRoot.get(), true);
  chip_rows::SetActive(mArrow.get(), true);
  chip_rows::SetActive(mWaitingIcon.get(), false);
  SetUpdateTipMsg("Release to Load More");
}

void UpdateIconItem::LoadWait() {
  chip_rows::SetActive(mRoot.get(), true);
  chip_rows::SetActive(mArrow.get(), false);
  chip_rows::SetActive(mWaitingIcon.get(), true);
  SetUpdateTipMsg("加载中 ...");
}

void UpdateIconItem::Loaded() {
  chip_rows::SetActive(mRoot.get(), false);
}

void UpdateIconItem::LoadFail() {
  chip_rows::SetActive(mRoot.get(), true);
  chip_rows::SetActive(mArrow.get(), false);
  chip_rows::SetActive(mWaitingIcon.get(), false);
  SetFailTipMsg("加载失败 ...");
}

void UpdateIconItem::SetUpdateTipMsg(const std::string& text) {
  if (mFailTex) mFailTex->gameObject()->SetActive(false);
  if (mText) {
    mText->gameObject()->SetActive(true);
    mText->SetText(text);
  }
}

// Mirror of SetUpdateTipMsg(): the other label is switched off so the two do not show together,
// and either label may be missing.
void UpdateIconItem::SetFailTipMsg(const std::string& text) {
  if (mText) mText->gameObject()->SetActive(false);
  if (mFailTex) {
    mFailTex->gameObject()->SetActive(true);
    mFailTex->SetText(text);
  }
}

}  // namespace game
