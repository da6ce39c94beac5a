/*
 * Generates a getter and a setter per identifier from one macro, so both use the same key and
 * neither keeps a copy in memory.
 */
#include "net/PhoneConfig.h"

#include "data/DataManager.h"

namespace game {

#define IDLEFARM_PHONE_VALUE(Name, key)               \
  std::string PhoneConfig::Name() {                   \
    return DataManager::Inst()->GetStringValue(key);  \
  }                                                   \
  void PhoneConfig::Set##Name(const std::string& v) { \
    DataManager::Inst()->SaveStringValue(key, v);     \
  }

// The quoted texts are storage keys; after a rename, values saved earlier are no longer found.
IDLEFARM_PHONE_VALUE(Oaid, "oaid")
IDLEFARM_PHONE_VALUE(Meid, "meid")
IDLEFARM_PHONE_VALUE(Imei1, "imei1")
IDLEFARM_PHONE_VALUE(Imei2, "imei2")
IDLEFARM_PHONE_VALUE(Mac, "mac")

#undef IDLEFARM_PHONE_VALUE

}  // namespace game
