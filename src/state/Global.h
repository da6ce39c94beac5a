// The process-wide game state: the server player record and game configuration, channel ids,
// the retry policy, the sound switches and the flags that connect features.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "data/records/GameConfigSheet.h"
#include "data/records/TaskList.h"
#include "data/records/UserData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "state/GameConfig.h"

namespace game {

class Global : public NormalSingleton<Global> {
 public:
  // DES key of the configuration tables and the local saves: the "tableKey" setting.
  std::string KEY;
  // The random key of the request being sent; replaced before every encrypted request.
  static inline std::string HttpDESKEY;

  std::shared_ptr<TaskList> taskList;  // the player's daily task progress; none until loaded
  bool IsInitAnimals = false;
  std::string version_Game;
  UserData userData;
  GameConfigSheet gameConfig;
  DevelopType DevolopType = DevelopType::Test;
  platform::Ref<platform::Camera> camera, ui_camera;
  bool ShowUnionID = false, OpenIDFree = false, ShowFPS = false;
  int32_t Retry = 1;
  int32_t RetryInterval = 5;
  bool musicOn = true, soundOn = true;
  bool isReady = false;
  bool isHaveBanner = false;
  bool sss = false;
  std::string channelFatherid = "1";
  std::string channel = "1001";
  int32_t rewardRedCount = 0;
  std::string getPermission;
  std::string needCheckID;

  bool RequestWeb() const { return requestWeb_; }
  void SetRequestWeb(bool on) { requestWeb_ = on; }

  // True when the stored user id or token id is empty.
  bool IsNotHaveClientData() const;
  // The scene's main camera, looked up again whenever the cached one is gone.
  platform::Camera* Camera();
  // The first camera under the UI canvas, cached the same way.
  platform::Camera* UICamera();

  // Hands the player record's channel to the ad SDK when it is set and differs from `channel`.
  void SetAdSdkChannel() const;

 private:
  friend class NormalSingleton<Global>;
  Global();
  bool requestWeb_ = false;
};

}  // namespace game
