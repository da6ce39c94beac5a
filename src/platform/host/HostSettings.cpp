/*
 * Lays the keys of a JSON object over a set of defaults. Each key is looked up separately, so an
 * absent one leaves its field alone and an unknown one is ignored. The settings are a by-value
 * copy, so a throw halfway leaves the caller's defaults untouched.
 */
#include "platform/host/HostSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {

namespace {

template <class T>
void Read(const nlohmann::json& obj, const char* key, T& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    // The message gives the key and the JSON type but not the value, which keeps a mistyped
    // deviceSecret out of it. A key present with null ends here too.
    throw std::invalid_argument(std::string("host settings: \"") + key + "\" has the wrong type (" +
                                it->type_name() + ")");
  }
}

void ReadSlots(const nlohmann::json& obj, const char* key, std::array<std::string, 2>& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // A shorter list is fine: one entry sets slot 0 and slot 1 keeps its default.
  if (!it->is_array() || it->size() > 2)
    throw std::invalid_argument(std::string("host settings: \"") + key +
                                "\" must be a list of up to two texts");
  for (size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_string())
      throw std::invalid_argument(std::string("host settings: \"") + key + "\" must hold texts");
    out[i] = (*it)[i].get<std::string>();
  }
}

}  // namespace

HostSettings ReadHostSettings(const nlohmann::json& host, HostSettings s) {
  // Null stands for no settings at all and returns the defaults.
  if (host.is_null()) return s;
  if (!host.is_object()) throw std::invalid_argument("host settings: not an object");
  Read(host, "channel", s.channel);
  Read(host, "parentChannel", s.parentChannel);
  Read(host, "advertisingId", s.advertisingId);
  Read(host, "macAddress", s.macAddress);
  Read(host, "sdkLevel", s.sdkLevel);
  ReadSlots(host, "imei", s.imei);
  ReadSlots(host, "meid", s.meid);
  Read(host, "sessionToken", s.sessionToken);
  Read(host, "phoneStatePermission", s.phoneStatePermission);
  Read(host, "wechatIdentity", s.wechatIdentity);
  Read(host, "deviceSecret", s.deviceSecret);
  Read(host, "launchObject", s.launchObject);
  Read(host, "answerDelayFrames", s.answerDelayFrames);
  // serverBaseUrl is not among the keys read, so it keeps the value passed in.
  return s;
}

}  // namespace platform
