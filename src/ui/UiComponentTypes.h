// Registers the component types that view resources may carry, besides the widgets: the
// stock panel motions, press scaling, pointer callbacks, the tip item, the scrolling notice,
// the per-view animation switches and (when no one else has) the camera. Safe to call more
// than once; the view manager calls it before loading its first resource.
#pragma once

namespace game {

void RegisterUiFrameworkComponents();

}  // namespace game
