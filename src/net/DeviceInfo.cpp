#include "net/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "core/ProcessState.h"
#include "data/EncryptionTools.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { DeviceInfo::Reset(); });
}  // namespace

namespace {

DeviceInfo::Values& Overrides() {
  static DeviceInfo::Values values;
  return values;
}

struct utsname Uname() {
  struct utsname u {};
  if (::uname(&u) != 0) return {};
  return u;
}

}  // namespace

std::string DeviceInfo::operatingSystem() {
  if (Overrides().operatingSystem) return *Overrides().operatingSystem;
  struct utsname u = Uname();
  return std::string(u.sysname) + " " + u.release + " / " + u.machine;
}

std::string DeviceInfo::deviceName() {
  // Not the host name: the server has no need to learn what the player calls the computer.
  if (Overrides().deviceName) return *Overrides().deviceName;
  return "Desktop";
}

std::string DeviceInfo::deviceModel() {
  if (Overrides().deviceModel) return *Overrides().deviceModel;
  return std::string("Desktop ") + Uname().machine;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
  if (Overrides().deviceUniqueIdentifier) return *Overrides().deviceUniqueIdentifier;
  // A digest of the system's machine id, so the raw id never leaves the computer.
  static const std::string id = [] {
    std::ifstream in("/etc/machine-id");
    std::stringstream text;
    text << in.rdbuf();
    return Encrypt::Md5("idlefarm-device:" + text.str());
  }();
  return id;
}

int DeviceInfo::internetReachability() {
  if (Overrides().internetReachability) return *Overrides().internetReachability;
  // The desktop has no reachability service; a computer running the game is taken as online,
  // and a request that cannot get through fails on its own.
  return static_cast<int>(NetworkReachability::ViaLocalAreaNetwork);
}

void DeviceInfo::Set(const Values& values) {
  auto& o = Overrides();
  if (values.operatingSystem) o.operatingSystem = values.operatingSystem;
  if (values.deviceName) o.deviceName = values.deviceName;
  if (values.deviceModel) o.deviceModel = values.deviceModel;
  if (values.deviceUniqueIdentifier) o.deviceUniqueIdentifier = values.deviceUniqueIdentifier;
  if (values.internetReachability) o.internetReachability = values.internetReachability;
}

void DeviceInfo::Reset() {
  Overrides() = {};
}

}  // namespace game
