// A small registered component used by the prefab and scene tests.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"

namespace testing_support {

class Counter : public platform::Component {
 public:
  int step = 1;
  std::string label;
  int awakened = 0;
  int updates = 0;
  // Shared by all Counters and not reset here, so it carries over between tests unless each
  // awakened Counter is also destroyed.
  static inline int live = 0;

  static void Register() {
    platform::ComponentRegistry::Register<Counter>("Counter",
                                                   [](Counter& c, platform::FieldReader& r) {
                                                     r.Read("step", c.step);
                                                     r.Read("label", c.label);
                                                   });
  }

 protected:
  void Awake() override {
    ++awakened;
    ++live;
  }
  // Adds step and not one, so the total also shows which step was read: with step 3, two updates
  // give 6.
  void Update() override { updates += step; }
  void OnDestroy() override { --live; }
};

}  // namespace testing_support
