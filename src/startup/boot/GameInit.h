// The boot flow after the launch: it makes the objects that receive the host's messages, asks
// the server for the game configuration (with a retry budget of 99, and again after the retry
// interval for as long as no configuration comes), stops at the update view
// when a new version must be installed, runs the privacy and permission steps and opens the
// login screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/HttpCallBackArgs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "startup/boot/OAIDTEST.h"

namespace game {

class GameInit {
 public:
  GameInit();
  ~GameInit();
  GameInit(const GameInit&) = delete;
  GameInit& operator=(const GameInit&) = delete;
  // The boot of this run; the answers and the update view's action reach it through here, so
  // none of them outlives it.
  static GameInit* Current() { return current_; }

  static constexpr int32_t kBootRetry = 99;

  std::string apkPath;             // the downloaded new version
  bool getGameConfigTrue = false;  // a configuration answer without a required update came
  std::function<void()> callBack;  // the install action handed to the update view
  platform::Ref<OAIDTEST> oadiSdk;

  // Makes "QVM_MSG", "AliSDK" and "HuaWei" and reads the MAC address.
  void InitAsObjCall();
  // The boot, run as a routine of the launch object.
  platform::Task<void> Init();
  void InitGameConfig(const HttpCallBackArgs& args);
  // The permission step: the permission screen for a new player, otherwise the identifier
  // collection at most once per local day.
  void ShowQuanXianPA();
  // Installs the downloaded version through the host.
  // Opens the update view with the configuration's address and text and the install action.
  void ShowUpdateView();
  void updateCallBack();

 private:
  void RequestGameConfig();

  // The configuration request ended without a configuration (refused, unreadable or failed
  // for good): it is made again after the retry interval.
  bool gameConfigFailed_ = false;
  static inline GameInit* current_ = nullptr;
};

}  // namespace game
