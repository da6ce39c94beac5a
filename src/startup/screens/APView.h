// The permission explanation screen, shown once to a new player before the device identifiers
// are collected: its one button closes it and starts the collection.
#pragma once

#include "core/MessageSystem.h"
#include "platform/engine/Object.h"
#include "startup/boot/OAIDTEST.h"
#include "ui/ViewBase.h"

namespace game {

class APView final : public ViewBase {
 public:
  platform::Ref<OAIDTEST> oadiSdk;

  APView() = default;
  APView(const APView& o) : ViewBase(o) {}

  // [advertising-id service object].
  void InitCallBack(const MsgArgs& args);
  void GetAPFun();

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

}  // namespace game
