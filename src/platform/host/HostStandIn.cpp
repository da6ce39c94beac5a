/*
 * Simulates the phone's host calls on the desktop. A host call first goes through Enter, which
 * logs it with its arguments and frame, looks up its script and throws if the script says so. The
 * call then returns a value directly, or queues work in pending_ through Message or Later. Poll,
 * hooked to the engine's input stage, runs that work once its frames have passed. AuthronizeWX may
 * take a detour through an HTTP request, whose reply queues the message. Settings and scripts are
 * read when a call is made, so later changes don't touch answers already queued.
 */
#include "platform/host/HostStandIn.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/host/RiskToken.h"
#include "platform/http/HttpClient.h"
#include "platform/http/UrlEncoding.h"
#include "platform/text/Decimal.h"

namespace platform {

namespace {

// Names that Script accepts. They must match the literals passed to Enter: a call left out here
// still works but can't be scripted. Change the array size along with the list, because unused
// places would be empty names that Script then accepts.
constexpr std::array<std::string_view, 22> kCalls = {
    "currentActivity",
    "getApplicationContext",
    "GetC",
    "GetFather",
    "GetOaid",
    "regToWx",
    "AuthronizeWX",
    "SharePic",
    "vmpSign",
    "Initsdk",
    "getMacAddress",
    "GetSessionR",
    "InstallApk",
    "inst",
    "GetDeviceID",
    "getSystemService",
    "getMeid",
    "getDeviceId",
    "getImei",
    "SDK_INT",
    "RequestUserPermission",
    "HasUserAuthorizedPermission",
};

// Stands for "no script", with each field at its default. Being static, it lets Enter return a
// reference without adding an entry to scripts_.
const HostCallScript& DefaultScript() {
  static const HostCallScript none;
  return none;
}

// Returns a view into the caller's buffer, so the result is valid only as long as that buffer.
std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  // Both positions are inclusive, hence the + 1: for "  ab\n" b is 2 and e is 3, which gives
  // length 2.
  return s.substr(b, e - b + 1);
}

}  // namespace

// ---- HostCallScript ---------------------------------------------------------------------------

HostCallScript& HostCallScript::Fail(std::string message) {
  // With an empty message, Enter builds one from the call's name when it throws.
  fail_ = true;
  failMessage_ = std::move(message);
  return *this;
}

// A negative count goes back to the settings' delay, and 0 is raised to 1 by DelayOf.
HostCallScript& HostCallScript::Delay(int frames) {
  delay_ = frames;
  return *this;
}

HostCallScript& HostCallScript::Refuse() {
  refuse_ = true;
  return *this;
}

// An empty text still counts as an answer, because the optional is then set; it replaces the
// setting rather than falling back to it.
HostCallScript& HostCallScript::Answer(std::string text) {
  answer_ = std::move(text);
  return *this;
}

HostCallScript& HostCallScript::NoAnswer() {
  noAnswer_ = true;
  return *this;
}

// Assigns defaults in place, so the entry stays in scripts_ and references handed out by Script
// remain valid.
HostCallScript& HostCallScript::Reset() {
  *this = HostCallScript{};
  return *this;
}

// ---- Life -------------------------------------------------------------------------------------

HostStandIn::HostStandIn(HostSettings settings, HttpClient* http)
    : settings_(std::move(settings)), http_(http) {
  // Both checks come before the hook is registered, so a throwing constructor leaves nothing
  // behind in the engine and current_ unchanged.
  if (current_) throw std::logic_error("only one HostStandIn may exist at a time");
  engine_ = Engine::Current();
  if (!engine_) throw std::logic_error("HostStandIn needs a running Engine");
  // The delegate is kept in a member because the destructor has to remove the same one. It is
  // bound to this object's address.
  hook_ = Delegate<void()>::Bind<&HostStandIn::Poll>(this);
  engine_->inputStage() += hook_;
  current_ = this;
}

HostStandIn::~HostStandIn() {
  // The completion callbacks capture this, so running requests are aborted before any member goes
  // away.
  for (auto& r : requests_) r.Abort();
  // If another engine, or none, is current by now, engine_ may point to a destroyed object and
  // must not be touched.
  if (Engine::Current() == engine_) engine_->inputStage() -= hook_;
  if (current_ == this) current_ = nullptr;
}

// ---- Plumbing ---------------------------------------------------------------------------------

HostCallScript& HostStandIn::Script(std::string_view call) {
  if (std::find(kCalls.begin(), kCalls.end(), call) == kCalls.end())
    throw std::invalid_argument("HostStandIn: the host has no call named \"" + std::string(call) +
                                "\"");
  // The map's std::less<> allows a lookup by string_view without building a string. Map references
  // are stable, so the caller may keep the returned script until ResetScripts clears the map.
  auto it = scripts_.find(call);
  if (it == scripts_.end()) it = scripts_.emplace(std::string(call), HostCallScript{}).first;
  return it->second;
}

size_t HostStandIn::CountOf(std::string_view call) const {
  return static_cast<size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == call; }));
}

// The returned reference points into scripts_ or to the shared default.
const HostCallScript& HostStandIn::Enter(std::string_view call, std::vector<std::string> args) {
  // Logged before the failure check, so that a call scripted to fail still appears in calls_ and
  // CountOf.
  calls_.push_back({std::string(call), std::move(args), Time::frameCount()});
  auto it = scripts_.find(call);
  const HostCallScript& s = it == scripts_.end() ? DefaultScript() : it->second;
  if (s.fail_)
    throw HostError(s.failMessage_.empty() ? "host has no method " + std::string(call)
                                           : s.failMessage_);
  return s;
}

// An answer takes at least one frame. A script delay of 0 gives 1; with no script delay and
// answerDelayFrames at 3 the result is 3.
int HostStandIn::DelayOf(const HostCallScript& s) const {
  return std::max(1, s.delay_ >= 0 ? s.delay_ : settings_.answerDelayFrames);
}

void HostStandIn::Later(int delay, std::function<void()> run) {
  pending_.push_back({Time::frameCount(), std::max(1, delay), std::move(run)});
}

// The target is looked up at delivery, not when the message is queued, so an object created in
// between still receives it. The closure owns its strings and doesn't depend on the caller's.
void HostStandIn::Message(int delay, std::string object, std::string method, std::string text) {
  Later(delay, [object = std::move(object), method = std::move(method), text = std::move(text)] {
    GameObject* target = GameObject::Find(object);
    if (!target) {
      // As on a phone: a message to an object that does not exist is dropped.
      Debug::LogWarning("host message " + method + ": no scene object named " + object);
      return;
    }
    target->SendMessage(method, text);
  });
}

void HostStandIn::Poll() {
  // Done before the early return, so finished requests are dropped even when no answer is waiting.
  std::erase_if(requests_, [](const HttpOperation& r) { return r.isDone(); });
  if (pending_.empty()) return;
  const int now = Time::frameCount();
  // Answers delivered here may lead to new calls; those queue for a later frame.
  std::vector<Pending> due;
  // Work queued at frame 10 with delay 2 is due from frame 12 on. Both lists keep the queue's
  // order, so answers due together run in the order they were queued.
  std::vector<Pending> later;
  for (auto& p : pending_) (now - p.queuedAt >= p.delay ? due : later).push_back(std::move(p));
  // pending_ is replaced before anything runs: a callback may push to it through Later, which
  // would upset a loop over the same vector.
  pending_ = std::move(later);
  for (auto& p : due) p.run();
}

// Refusal wins over a scripted answer, and a scripted answer wins over the setting.
std::string HostStandIn::Value(const HostCallScript& s, const std::string& setting) const {
  if (s.refuse_) return {};
  return s.answer_ ? *s.answer_ : setting;
}

// Compares just the kind text. Callers run Enter first, so a call with the wrong object is logged
// before it throws.
void HostStandIn::RequireActivity(std::string_view call, const HostObject& activity) {
  if (activity.kind != "activity")
    throw HostError(std::string(call) + " expects the current activity, not \"" + activity.kind +
                    "\"");
}

// ---- Activity and channel ---------------------------------------------------------------------

HostObject HostStandIn::currentActivity() {
  Enter("currentActivity", {});
  return {"activity"};
}

HostObject HostStandIn::getApplicationContext() {
  Enter("getApplicationContext", {});
  return {"applicationContext"};
}

std::string HostStandIn::GetC() {
  return Value(Enter("GetC", {}), settings_.channel);
}

std::string HostStandIn::GetFather() {
  return Value(Enter("GetFather", {}), settings_.parentChannel);
}

std::string HostStandIn::GetSessionR() {
  return Value(Enter("GetSessionR", {}), settings_.sessionToken);
}

std::string HostStandIn::getMacAddress() {
  return Value(Enter("getMacAddress", {}), settings_.macAddress);
}

int HostStandIn::SDK_INT() {
  const HostCallScript& s = Enter("SDK_INT", {});
  if (!s.answer_) return settings_.sdkLevel;
  // An answer that doesn't parse is logged as an error, and the call falls back to the configured
  // level.
  if (std::optional<int> level = ParseDecimal<int>(*s.answer_)) return *level;
  Debug::LogError("SDK_INT: the scripted answer \"" + *s.answer_ + "\" is not a number");
  return settings_.sdkLevel;
}

// ---- Advertising id ---------------------------------------------------------------------------

void HostStandIn::GetOaid() {
  const HostCallScript& s = Enter("GetOaid", {});
  if (s.refuse_ || s.noAnswer_) return;
  const std::string id = s.answer_ ? *s.answer_ : settings_.advertisingId;
  const int delay = DelayOf(s);
  // Both messages carry the same delay, so they arrive in one Poll, the launch object's first.
  Message(delay, settings_.launchObject, "GetUMOaid", id);
  Message(delay, kIdentityReceiver, "GetIdResult", id);
}

HostObject HostStandIn::inst() {
  Enter("inst", {});
  return {"advertisingIdHelper"};
}

int HostStandIn::GetDeviceID(const HostObject& activity, const std::string& receiverObject,
                             const std::string& method) {
  const HostCallScript& s = Enter("GetDeviceID", {activity.kind, receiverObject, method});
  RequireActivity("GetDeviceID", activity);
  // The return code is immediate and separate from the message. With NoAnswer the caller is still
  // told that the result is delayed, but nothing follows.
  if (s.refuse_) return kOaidDeviceUnsupported;
  if (!s.noAnswer_)
    Message(DelayOf(s), receiverObject, method, s.answer_ ? *s.answer_ : settings_.advertisingId);
  return kOaidResultDelayed;
}

// ---- WeChat -----------------------------------------------------------------------------------

void HostStandIn::regToWx(const HostObject& activity) {
  Enter("regToWx", {activity.kind});
  RequireActivity("regToWx", activity);
}

void HostStandIn::Initsdk(const HostObject& activity) {
  Enter("Initsdk", {activity.kind});
  RequireActivity("Initsdk", activity);
}

// Text that starts with a brace must be a JSON object with a usable code; it is never passed on as
// a bare code.
std::optional<std::string> ParseAuthorizationCode(std::string_view body) {
  std::string_view text = Trim(body);
  if (text.empty()) return std::nullopt;
  if (text.front() == '{') {
    // The false argument turns parse exceptions off. Malformed text gives a discarded value, which
    // isn't an object, so it ends as no code.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto it = json.find("code");
    if (it == json.end()) return std::nullopt;
    // An empty string fails this test and the integer test below, so it also counts as no code.
    if (it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    // An integer is accepted as text: {"code": 42} gives "42", while 4.2 gives none.
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return std::nullopt;
  }
  return std::string(text);
}

// Runs when the server's reply is in, so the delay starts at that frame and not at the frame of
// the call.
void HostStandIn::AnswerAuthorization(int delay, const HttpResponse& r) {
  if (!r.ok()) {
    Message(delay, kWeChatReceiver, "ReceiveAuthorizeErrorMsg", r.error);
    return;
  }
  if (auto code = ParseAuthorizationCode(r.text)) {
    Message(delay, kWeChatReceiver, "ReceiveAuthorizeMsg", *code);
  } else {
    Message(delay, kWeChatReceiver, "ReceiveAuthorizeErrorMsg", "no authorization code");
  }
}

void HostStandIn::AuthronizeWX() {
  const HostCallScript& s = Enter("AuthronizeWX", {});
  // Taken as a plain number now, because the HTTP callback runs later, when the script may have
  // been changed or cleared.
  const int delay = DelayOf(s);
  // The order of these checks sets the precedence: NoAnswer, then Refuse, then Answer, and the
  // server last.
  if (s.noAnswer_) return;
  if (s.refuse_) {
    Message(delay, kWeChatReceiver, "ReceiveAuthorizeErrorMsg", "authorization refused");
    return;
  }
  if (s.answer_) {
    Message(delay, kWeChatReceiver, "ReceiveAuthorizeMsg", *s.answer_);
    return;
  }
  // The fallback client is looked up at each call, so one created after this object is still
  // found.
  HttpClient* http = http_ ? http_ : HttpClient::Current();
  if (!http) {
    Message(delay, kWeChatReceiver, "ReceiveAuthorizeErrorMsg", "no network");
    return;
  }
  // The answer is counted from the server's reply, as the WeChat app answers after its own
  // round trip.
  std::string url =
      settings_.serverBaseUrl + "dev/wx/authorize?identity=" + UrlEncode(settings_.wechatIdentity);
  // The path is joined to serverBaseUrl with nothing in between, so that setting has to end in a
  // slash.
  HttpOperation op = http->GetText(std::move(url));
  op.OnCompleted([this, delay](const HttpResponse& r) { AnswerAuthorization(delay, r); });
  // Kept so that the destructor can abort it; Poll removes it once it is done.
  requests_.push_back(std::move(op));
}

void HostStandIn::SharePic(const std::string& type, const std::string& imagePath) {
  const HostCallScript& s = Enter("SharePic", {type, imagePath});
  // A refused share appears in calls_ but not in shares_, and no callback is sent. With NoAnswer
  // it is in shares_ and just the callback is left out.
  if (s.refuse_) return;
  shares_.push_back({type, imagePath});
  if (!s.noAnswer_)
    Message(DelayOf(s), kWeChatReceiver, "ReceiveShareCallBack", s.answer_ ? *s.answer_ : "ok");
}

// ---- Risk control -----------------------------------------------------------------------------

void HostStandIn::vmpSign(std::string_view bytes) {
  // The copy keeps the view's full length, so zero bytes inside the data survive in the log.
  const HostCallScript& s = Enter("vmpSign", {std::string(bytes)});
  if (s.refuse_ || s.noAnswer_) return;
  if (settings_.deviceSecret.empty() && !warnedNoSecret_) {
    warnedNoSecret_ = true;
    Debug::LogWarning("host: no device secret is set; the server will not accept its tokens");
  }
  // Computed during the call, so the caller's bytes needn't outlive it. A scripted answer is sent
  // as it stands, without hashing.
  std::string token = s.answer_ ? *s.answer_ : HmacSha256Hex(settings_.deviceSecret, bytes);
  Message(DelayOf(s), kRiskControlReceiver, "GetToken", std::move(token));
}

// ---- Installer --------------------------------------------------------------------------------

void HostStandIn::InstallApk(const HostObject& activity, const std::string& apkPath) {
  const HostCallScript& s = Enter("InstallApk", {activity.kind, apkPath});
  RequireActivity("InstallApk", activity);
  // Starts as not accepted. Each path below either sets a reason or accepts, and the outcome is
  // recorded rather than thrown.
  Install install{apkPath, false, {}};
  // Selects the non-throwing filesystem overloads. On failure file_size returns the largest value,
  // not 0, so the size test must also look at ec, after the call has set it.
  std::error_code ec;
  if (s.refuse_) {
    install.reason = "refused by the installer";
  } else if (!std::filesystem::is_regular_file(apkPath, ec)) {
    install.reason = "no such file";
  } else if (std::filesystem::file_size(apkPath, ec) == 0 || ec) {
    install.reason = "empty file";
  } else {
    install.accepted = true;
  }
  if (!install.accepted)
    Debug::LogWarning("host: cannot install " + apkPath + ": " + install.reason);
  installs_.push_back(std::move(install));
}

// ---- Telephony and permissions ----------------------------------------------------------------

HostObject HostStandIn::getSystemService(const std::string& name) {
  Enter("getSystemService", {name});
  if (name != "phone") throw HostError("getSystemService: no service \"" + name + "\"");
  return {"telephony"};
}

// Checks run in a fixed order: a scripted failure, the permission, the slot, then the value. So a
// scripted Answer still needs the permission.
std::string HostStandIn::Telephony(std::string_view call, const std::array<std::string, 2>& values,
                                   int slot) {
  const HostCallScript& s = Enter(call, {std::to_string(slot)});
  // A phone raises a security error to an app that reads identifiers without the permission.
  if (!granted_.count(kReadPhoneState))
    throw HostError(std::string(call) + ": " + kReadPhoneState + " is not granted");
  // Slots 0 and 1 exist. Slot 2 or -1 gives the empty text, even when an answer is scripted.
  if (slot < 0 || slot > 1) return {};
  return Value(s, values[static_cast<size_t>(slot)]);
}

std::string HostStandIn::getMeid(int slot) {
  return Telephony("getMeid", settings_.meid, slot);
}

// Reads the same values as getImei; the two differ in the name they are logged and scripted under.
std::string HostStandIn::getDeviceId(int slot) {
  return Telephony("getDeviceId", settings_.imei, slot);
}

std::string HostStandIn::getImei(int slot) {
  return Telephony("getImei", settings_.imei, slot);
}

void HostStandIn::RequestUserPermission(const std::string& permission) {
  const HostCallScript& s = Enter("RequestUserPermission", {permission});
  // A permission already held needs no dialog, so nothing is queued, not even when the script
  // refuses.
  if (granted_.count(permission)) return;
  // kReadPhoneState also depends on the phoneStatePermission setting; other permissions are
  // granted unless the script refuses.
  const bool grants =
      !s.refuse_ && (permission != kReadPhoneState || settings_.phoneStatePermission);
  // A denial sends no message. The game sees it only because HasUserAuthorizedPermission keeps
  // returning false.
  if (!grants || s.noAnswer_) return;
  // The player answers the system dialog a few frames later.
  Later(DelayOf(s), [this, permission] { granted_.insert(permission); });
}

bool HostStandIn::HasUserAuthorizedPermission(const std::string& permission) {
  Enter("HasUserAuthorizedPermission", {permission});
  return granted_.count(permission) > 0;
}

}  // namespace platform
