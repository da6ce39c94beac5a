// What every farm visitor shares (the crab, the small animals): when it starts it finds its
// path-finding mover, becomes tappable (a SelectItem) and sets itself up (`InitNpc`).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class NavAgent;
}

namespace game {

class SelectItem;

class NPCBase : public platform::Component {
 public:
  NPCBase() = default;
  NPCBase(const NPCBase& o) : platform::Component(o) {}

  platform::Ref<platform::NavAgent> mover;
  platform::Ref<SelectItem> selectItem;

 protected:
  void Start() override;
  virtual void InitNpc() = 0;
};

}  // namespace game
