// What the step scripts share: pointing the guide button at a target, timed continuations
// hosted by the guide object (they end with the guide), and a token that tells a late
// callback (a server answer, a video) whether its script still exists.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Component;
class GameObject;
class RectTransform;
}  // namespace platform

namespace game::guide {

// Points at a UI element / the UI element a component is on (a button) / a farm object (at
// the initial size when `initialSize`).
void Point(platform::RectTransform* target);
void Point(platform::Component* onElement);
void Point(platform::GameObject* target, bool initialSize);
// The node at `path` below the view's node, as a UI rectangle; none when either is missing.
platform::RectTransform* ViewPart(std::string_view viewPath, const char* path);
// The HUD's node named `name`, as a UI rectangle.
platform::RectTransform* HudPart(const char* name);
// Runs `then` after `seconds` of game time, while the guide object exists.
void After(float seconds, std::function<void()> then);
// A step whose server answer was a refusal or never came: the guide goes back to `step`, so
// the next tap runs it again, and `pointAgain` puts the guide button back on its target
// (which makes the button tappable once the circle has shrunk).
void RetryStep(int step, const std::function<void()>& pointAgain);

// Alive while its script is; callbacks hold a weak reference.
using AliveToken = std::shared_ptr<int>;
inline AliveToken MakeToken() {
  return std::make_shared<int>(0);
}

}  // namespace game::guide
