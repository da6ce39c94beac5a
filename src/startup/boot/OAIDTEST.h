// The advertising-id service object on the identity object "HuaWei": its one action starts the
// collection of the device identifiers (the results are kept by the collection itself; the
// callback only logs). The permission screen receives it and calls it when the player agrees.
#pragma once

#include "platform/engine/Component.h"

namespace game {

class OAIDTEST final : public platform::Component {
 public:
  void OnBtn();
  int started() const { return started_; }  // collections started by this object

 private:
  int started_ = 0;
};

}  // namespace game
