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

  // The player's daily task progress; none until loaded.
  std::shared_ptr<TaskList> taskList;
  // Set by the loading flow once the HUD opens and the farm scene may activate; the growth
  // sound, the idle guide, the camera pick, the pause handling and the login screen (which
  // then reopens the HUD) read it.
  bool IsInitAnimals = false;
  // The application's version, sent with the configuration request and naming the update
  // package.
  std::string version_Game;
  // The player record: the server's half (money, counters) and the client's (the farm).
  UserData userData;
  // The game configuration the server sends at boot.
  GameConfigSheet gameConfig;
  // The build kind set on the launch object; Release selects the release server address.
  DevelopType DevolopType = DevelopType::Test;
  // The scene's main camera and the UI canvas' camera, cached (see Camera() and UICamera()).
  platform::Ref<platform::Camera> camera, ui_camera;
  // From the launch settings: the login screen shows the union id input, accepts typed ids
  // in place of WeChat's answer, and the frame-rate display is made.
  bool ShowUnionID = false, OpenIDFree = false, ShowFPS = false;
  // From the launch settings: HTTP retries after a failed request, and seconds between them.
  int32_t Retry = 1;
  int32_t RetryInterval = 5;
  // The player's music and sound switches (kept in the local store).
  bool musicOn = true, soundOn = true;
  // Set once the share picture (the QR card) is saved in the persistent data folder.
  bool isReady = false;
  // Set while a banner is shown; cleared when it is hidden.
  bool isHaveBanner = false;
  // False while a reward popup still has an ad-tips popup to show; true when it has none or
  // that popup has closed. The extra-reward chain waits for it.
  bool sss = false;
  // The host's channel ids (the parent channel, the channel), sent in the login record; the
  // channel also goes to the ad SDK and the configuration request.
  std::string channelFatherid = "1";
  std::string channel = "1001";
  // Rewarded videos the player may still watch today, as the server last reported; none left
  // refuses a video.
  int32_t rewardRedCount = 0;
  // When the permission screen last showed (Unix seconds as text), kept locally under
  // "ANDROIDPERMISSIONGETTIME" so that it asks at most once a day.
  std::string getPermission;
  // The withdrawal tier the server reports as under review ("" for none).
  std::string needCheckID;

  // Whether the game record is kept on the server (else only locally): the launch settings'
  // "RequestWeb".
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
