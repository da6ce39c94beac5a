// A scene behaviour that asks for its listed objects to be drawn as static batches under its
// own object. Our renderers draw few enough objects that batching them buys nothing, so the
// request is accepted and nothing changes.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace game {

class BatchingUtil : public platform::Component {
 public:
  BatchingUtil() { SetReceivesFrameHooks(false); }
  BatchingUtil(const BatchingUtil&) = default;

  std::vector<platform::Ref<platform::GameObject>> gameObjects;

 protected:
  void Awake() override {}  // static batching of gameObjects: nothing to do here
};

}  // namespace game
