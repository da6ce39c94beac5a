/*
 * Collects the identifiers in two waits that span frames. getDeviceID asks for the permission and
 * leaves a condition with the scene object, whose Update checks it; once it holds, ReadIds stores
 * the phone ids and requests the advertising id. That answer, or its time-out, returns through
 * OnAdvertisingId to the callback kept in cbFunc.
 */
#include "net/DeviceIDHelper.h"

#include "core/ProcessState.h"
#include "net/DeviceIDHelperObject.h"
#include "net/DeviceInfo.h"
#include "net/OAIDSdkErrorCode.h"
#include "net/PhoneConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/host/HostStandIn.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] {
  DeviceIDHelper::helperName = "DeviceHelper_Instance_Dont_Delete";
});
}  // namespace

namespace {

constexpr float kPermissionWaitSeconds = 30;
constexpr float kAdvertisingIdWaitSeconds = 5;

std::vector<std::string> DeviceId() {
  return {DeviceInfo::deviceUniqueIdentifier()};
}

// Throws instead of returning null, so the try blocks below turn a missing host into an error
// answer. GetSdkLevel has no try block and passes the exception to its caller.
platform::HostStandIn& Host() {
  platform::HostStandIn* host = platform::HostStandIn::Current();
  if (!host) throw platform::HostError("the host application is not there");
  return *host;
}

}  // namespace

DeviceIDHelper::DeviceIDHelper() {
  Helper();
}

DeviceIDHelperObject* DeviceIDHelper::Helper() {
  DeviceIDHelperObject* object = DeviceIDHelperObject::Inst();
  if (!object) {
    platform::GameObject* obj = platform::GameObject::Create(helperName);
    platform::DontDestroyOnLoad(obj);
    object = obj->AddComponent<DeviceIDHelperObject>();
  }
  // Binds again whenever the scene object has changed. The name is taken from the real object
  // because ReadIds gives it to the host as the address for the answer.
  if (helper.get() != object) {
    helper = object;
    // Through the instance, not `this`: the receiving object may outlive a reset instance.
    object->setCbFunc([](const std::string& id) { inst().OnAdvertisingId(id); });
    helperName = object->gameObject()->name();
  }
  return object;
}

int DeviceIDHelper::GetSdkLevel() {
  return Host().SDK_INT();
}

void DeviceIDHelper::getDeviceID(Callback cb) {
  DeviceIDHelperObject* object = Helper();
  try {
    Host().RequestUserPermission(platform::kReadPhoneState);
  } catch (const platform::HostError& e) {
    if (cb) cb(std::string(e.what()), DeviceId());
    return;
  }
  // Only stores the wait: even a permission already granted is noticed in a later Update, after
  // getDeviceID has returned.
  object->waitFor(
      [] {
        // Host() would throw out of the frame update; here a missing host just counts as not
        // granted yet.
        platform::HostStandIn* host = platform::HostStandIn::Current();
        return host && host->HasUserAuthorizedPermission(platform::kReadPhoneState);
      },
      [cb](bool granted) {
        if (!granted) {
          if (cb) cb(std::string("wait permission timeout"), DeviceId());
          return;
        }
        inst().ReadIds(cb);
      },
      kPermissionWaitSeconds);
}

void DeviceIDHelper::ReadIds(const Callback& cb) {
  try {
    // An answer still due to an earlier collection now finds no callback and is ignored.
    cbFunc = nullptr;
    platform::HostStandIn& host = Host();
    const int sdk = GetSdkLevel();
    const platform::HostObject activity = host.currentActivity();
    host.getSystemService("phone");

    std::string meid = host.getMeid(0);
    if (meid.empty()) meid = host.getMeid(1);
    PhoneConfig::SetMeid(meid);

    std::string imei1, imei2;
    // Level 25 reads getDeviceId, 26 to 28 read getImei, and 29 leaves both strings empty; the
    // empty values are stored too, replacing earlier ones.
    if (sdk < 26) {
      imei1 = host.getDeviceId(0);
      imei2 = host.getDeviceId(1);
    } else if (sdk <= 28) {
      imei1 = host.getImei(0);
      imei2 = host.getImei(1);
    }  // from 29 on a phone gives apps no IMEI
    PhoneConfig::SetImei1(imei1);
    PhoneConfig::SetImei2(imei2);

    host.inst();
    Helper()->waitResult(kAdvertisingIdWaitSeconds);
    const int code = host.GetDeviceID(activity, helperName, "onOAIDRecv");
    // On an error code cbFunc is still null, so the countdown already started ends unheard and the
    // caller gets one answer.
    if (std::optional<std::string> message = OAIDSdkErrorMessage(code)) {
      if (cb) cb(message, DeviceId());
      return;
    }
    cbFunc = cb;  // the id comes later, by "onOAIDRecv"
  } catch (const std::exception& e) {
    if (cb) cb(std::string(e.what()), DeviceId());
  }
}

void DeviceIDHelper::OnAdvertisingId(const std::string& id) {
  if (!cbFunc) return;
  Callback cb = std::move(cbFunc);  // answered once
  // A moved-from std::function has no guaranteed state, so it is emptied explicitly, before the
  // callback can start a new collection.
  cbFunc = nullptr;
  if (!id.empty()) {
    PhoneConfig::SetOaid(id);
    cb(std::nullopt, {id});
  } else {
    cb(std::string("unknow error."), DeviceId());
  }
}

}  // namespace game
