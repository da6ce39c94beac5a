// The Android host application as the desktop stands in for it. Every call the game makes on
// the host is a method here, under the host's own name; every answer the host sends back is a
// named message (`GameObject::SendMessage`) to a scene object, queued and delivered at the
// start of a later frame on the main thread, as the host's messages arrive on a phone.
//
//   call                         result / answer
//   currentActivity              the activity
//   getApplicationContext        the application context
//   GetC, GetFather              channel, parent channel
//   GetOaid                      GetUMOaid to the launch object, GetIdResult to "HuaWei"
//   regToWx, Initsdk             recorded only
//   AuthronizeWX                 ReceiveAuthorizeMsg (the code) or ReceiveAuthorizeErrorMsg to
//                                "QVM_MSG"; the code comes from the game server's WeChat
//                                stand-in: GET <server>dev/wx/authorize?identity=<name>
//   SharePic                     recorded in shares(); ReceiveShareCallBack to "QVM_MSG"
//   vmpSign                      GetToken to "AliSDK": HmacSha256Hex(device secret, bytes)
//   getMacAddress, GetSessionR   the MAC address, the session token
//   InstallApk                   recorded in installs(); refused for a missing or empty file
//   inst                         the advertising-id helper
//   GetDeviceID                  kOaidResultDelayed, then <method> to <receiver> with the id
//   getSystemService("phone")    the telephony service
//   getMeid/getDeviceId/getImei  the identifier of a slot; HostError without the permission
//   SDK_INT                      the SDK level
//   RequestUserPermission        asks the player; granted (or not) some frames later
//   HasUserAuthorizedPermission  whether granted
//
// Tests and the driver change a call's behaviour by name with `Script(call)`:
//   .Fail()      the call throws HostError, as a host without that method would
//   .Delay(n)    its answer arrives n frames later (the default: answerDelayFrames)
//   .Refuse()    the host declines: AuthronizeWX answers ReceiveAuthorizeErrorMsg without
//                asking the server, a permission request is denied, InstallApk refuses,
//                GetDeviceID returns kOaidDeviceUnsupported, GetOaid and vmpSign send nothing,
//                value calls give the empty text
//   .Answer(t)   t instead of the setting: the value a call returns, or the text its message
//                carries (AuthronizeWX: the code, without asking the server)
//   .NoAnswer()  the call returns normally but its message never comes
// A script stays until `Reset()` (or `ResetScripts()`).
//
// One stand-in at a time, reachable as `HostStandIn::Current()`; create it after the engine
// and destroy it before. It reaches the game server through the given HTTP client, or
// `HttpClient::Current()` when none is given.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/host/HostError.h"
#include "platform/host/HostSettings.h"
#include "platform/http/HttpOperation.h"

namespace platform {

class Engine;
class HttpClient;

// Scene objects the host addresses.
inline constexpr const char* kWeChatReceiver = "QVM_MSG";
inline constexpr const char* kRiskControlReceiver = "AliSDK";
inline constexpr const char* kIdentityReceiver = "HuaWei";
inline constexpr const char* kReadPhoneState = "android.permission.READ_PHONE_STATE";

// A host object the game keeps and passes back (the activity, a service).
struct HostObject {
  std::string kind;
  bool operator==(const HostObject&) const = default;
};

class HostCallScript {
 public:
  HostCallScript& Fail(std::string message = {});
  HostCallScript& Delay(int frames);
  HostCallScript& Refuse();
  HostCallScript& Answer(std::string text);
  HostCallScript& NoAnswer();
  HostCallScript& Reset();

 private:
  friend class HostStandIn;
  bool fail_ = false;
  std::string failMessage_;
  int delay_ = -1;  // below 0: the settings' delay
  bool refuse_ = false;
  bool noAnswer_ = false;
  std::optional<std::string> answer_;
};

class HostStandIn {
 public:
  // Results of "GetDeviceID".
  static constexpr int kOaidDeviceUnsupported = 1008612;
  static constexpr int kOaidResultDelayed = 1008614;

  explicit HostStandIn(HostSettings settings, HttpClient* http = nullptr);
  ~HostStandIn();
  HostStandIn(const HostStandIn&) = delete;
  HostStandIn& operator=(const HostStandIn&) = delete;

  static HostStandIn* Current() { return current_; }
  const HostSettings& settings() const { return settings_; }
  HostSettings& settings() { return settings_; }

  // ---- the host's calls ----
  HostObject currentActivity();
  HostObject getApplicationContext();
  std::string GetC();
  std::string GetFather();
  void GetOaid();
  void regToWx(const HostObject& activity);
  void AuthronizeWX();
  void SharePic(const std::string& type, const std::string& imagePath);
  void vmpSign(std::string_view bytes);
  void Initsdk(const HostObject& activity);
  std::string getMacAddress();
  std::string GetSessionR();
  void InstallApk(const HostObject& activity, const std::string& apkPath);
  HostObject inst();
  int GetDeviceID(const HostObject& activity, const std::string& receiverObject,
                  const std::string& method);
  HostObject getSystemService(const std::string& name);
  std::string getMeid(int slot);
  std::string getDeviceId(int slot);
  std::string getImei(int slot);
  int SDK_INT();
  void RequestUserPermission(const std::string& permission);
  bool HasUserAuthorizedPermission(const std::string& permission);

  // ---- scripting and what happened ----
  // The script of a call by its host name; an unknown name throws std::invalid_argument.
  HostCallScript& Script(std::string_view call);
  void ResetScripts() { scripts_.clear(); }

  struct Call {
    std::string name;
    std::vector<std::string> args;
    int frame = 0;
  };
  struct Install {
    std::string path;
    bool accepted = false;
    std::string reason;  // why it was refused
  };
  struct Share {
    std::string type;  // "0" friend, "1" moments
    std::string imagePath;
  };
  // Every call made, failed ones included, in order.
  const std::vector<Call>& calls() const { return calls_; }
  size_t CountOf(std::string_view call) const;
  const std::vector<Install>& installs() const { return installs_; }
  const std::vector<Share>& shares() const { return shares_; }
  size_t pendingAnswerCount() const { return pending_.size(); }

  // Delivers the answers that are due. Called by the frame hook.
  void Poll();

 private:
  struct Pending {
    int queuedAt = 0;  // Time::frameCount()
    int delay = 1;
    std::function<void()> run;
  };
  const HostCallScript& Enter(std::string_view call, std::vector<std::string> args);
  int DelayOf(const HostCallScript& s) const;
  void Later(int delay, std::function<void()> run);
  void Message(int delay, std::string object, std::string method, std::string text);
  std::string Value(const HostCallScript& s, const std::string& setting) const;
  std::string Telephony(std::string_view call, const std::array<std::string, 2>& values, int slot);
  void AnswerAuthorization(int delay, const HttpResponse& response);
  static void RequireActivity(std::string_view call, const HostObject& activity);

  static inline HostStandIn* current_ = nullptr;
  HostSettings settings_;
  HttpClient* http_ = nullptr;
  Engine* engine_ = nullptr;
  Delegate<void()> hook_;
  std::map<std::string, HostCallScript, std::less<>> scripts_;
  std::vector<Call> calls_;
  std::vector<Install> installs_;
  std::vector<Share> shares_;
  std::vector<Pending> pending_;
  std::set<std::string> granted_;
  std::vector<HttpOperation> requests_;  // aborted with the stand-in, so no answer outlives it
  bool warnedNoSecret_ = false;
};

// The authorization code in the WeChat stand-in's answer: a JSON object's "code", or the bare
// text. None when there is no code.
std::optional<std::string> ParseAuthorizationCode(std::string_view body);

}  // namespace platform
