// Log lines for the four task events.
#pragma once

namespace game {

class Notification {
 public:
  // Adds the log handlers to the task manager's events (once).
  static void Init();
};

}  // namespace game
