// The header row of the treasure-bowl list: the loading label, the failure label, the arrow
// and the waiting picture, switched by the list's loading state.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace game {

enum class LoadingUpdateStatus { None = 0, WaitRelease = 1, WaitLoad = 2, Loaded = 3, Fail = 4 };

class UpdateIconItem : public platform::Component {
 public:
  UpdateIconItem() { SetReceivesFrameHooks(false); }
  UpdateIconItem(const UpdateIconItem& o) : platform::Component(o) { SetReceivesFrameHooks(false); }

  void Find();
  void LoadNone();
  void LoadWaitRelease();
  void LoadWait();
  void Loaded();
  void LoadFail();
  void SetUpdateTipMsg(const std::string& text);
  void SetFailTipMsg(const std::string& text);

  platform::Ref<platform::GameObject> mRoot, mArrow, mWaitingIcon;
  platform::Ref<platform::Text> mText, mFailTex;
};

}  // namespace game
