// The launch component of the first scene: it holds the build kind and the launch settings.
// When it is created it copies the settings into Global, asks the host for the channel ids,
// starts the ad SDK with the channel, applies the build kind, runs the start-up life cycle and
// hands over to the boot flow.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "state/GameConfig.h"

namespace game {

class GameInit;

class LaunchGame : public platform::Component {
 public:
  LaunchGame();
  LaunchGame(const LaunchGame& o);
  ~LaunchGame() override;

  DevelopType developType = DevelopType::Test;
  GameConfig gameConfig;

  // The host's advertising id: kept when it is longer than one character.
  void GetUMOaid(const std::string& id);
  bool ReceiveMessage(std::string_view method, const std::string& arg) override;

  // The boot flow this launch started; none before the launch ran.
  GameInit* gameInit() const { return gameInit_.get(); }

  // Registers "LaunchGame" for scene files: { "type": "LaunchGame", "developType": "Debug",
  // "gameConfig": { "OpenIDFree": true, … } }.
  static void Register();

 protected:
  void Awake() override;

 private:
  void CopySettings();
  void SetUpChannel();

  std::unique_ptr<GameInit> gameInit_;
};

// Starts the ad SDK for the channel: its log off, the channel, then the app id and app key of
// the settings "adAppId" and "adAppKey".
void InitAdSdk(const std::string& channel);

// Applies the build kind: a release build that is not a debug build writes no log, and never
// shows the frame-rate display.
class Develop {
 public:
  explicit Develop(DevelopType type);
  void Init() {}
};

}  // namespace game
