// Binds every view path to its classes: each layer's views (the *ViewBindings files of this
// folder), called in one place. A path of the view table that no class is bound to opens with
// the stand-in classes `SkeletonView` / `SkeletonController`; SkeletonViewPaths() lists the
// paths meant to, and the launch's tests refuse any other path left to the stand-ins.
#pragma once

#include <span>
#include <string_view>

namespace game {

// Declares every view and controller class for its path. The launch calls it once, before
// the start-up's binding scan.
void RegisterViewBindings();

// The view paths that are meant to open with the stand-in classes (no class of their own).
std::span<const std::string_view> SkeletonViewPaths();

}  // namespace game
