// The version update screen: shows the server's message, downloads the new package with a
// progress bar when the player presses update and then hands it to the installer; the close
// button quits. The boot never goes past it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/MessageSystem.h"
#include "net/FileDownLoad.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/ViewBase.h"

namespace game {

class VerUpdateView final : public ViewBase {
 public:
  platform::Ref<platform::Button> updateBtn;
  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Text> msgTex;
  platform::Ref<platform::Image> progress;
  std::unique_ptr<FileDownLoad> fileDownLoad;
  std::string url;
  std::string msg;
  std::function<void()> callBack;
  std::string apkPath;

  VerUpdateView() = default;
  VerUpdateView(const VerUpdateView& o) : ViewBase(o) {}

  // [download address, message text, completion action, local file path].
  void SetUpdateData(const MsgArgs& args);
  void UpdateGame();
  void UpdataProgress(float value);
  void CompleteFun(const platform::HttpOperation& request);
  void ExitGame();

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

}  // namespace game
