#include "net/NetHooks.h"

namespace game {

NetHooks& NetHooks::Get() {
  static NetHooks hooks;
  return hooks;
}

}  // namespace game
