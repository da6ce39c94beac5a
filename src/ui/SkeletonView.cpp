#include "ui/SkeletonView.h"

#include "ui/ExtendUtil.h"
#include "ui/UIManager.h"

namespace game {

void SkeletonView::InitChild() {
  if (platform::GameObject* close = gameObject()->FindChild("bg/close");
      close && close->GetComponent<platform::Button>())
    ExtendUtil::ButtonAction(close, UIAction::Bind<&SkeletonView::Close>(this));
}

void SkeletonView::Close() {
  // One class serves many paths: the path is the one the view manager keeps this object under.
  std::string path = UIManager::Inst()->PathOf(gameObject());
  if (!path.empty()) UIManager::Inst()->HideView(path);
}

}  // namespace game
