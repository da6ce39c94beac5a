// Stand-in view and controller classes for views whose own classes are not written yet: the
// view shows its resource as it is and its "bg/close" button (when the resource has one)
// closes it.
#pragma once

#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class SkeletonView : public ViewBase {
 protected:
  void InitChild() override;

 private:
  void Close();
};

class SkeletonController : public ControllerBase {
 protected:
  void InitChild() override {}
};

}  // namespace game
