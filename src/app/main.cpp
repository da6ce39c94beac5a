// idlefarm: the game client. For now it runs the engine headless for a few frames.
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

int main() {
  platform::Engine engine;
  for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
  platform::Debug::Log("idlefarm: engine ran 10 frames headless");
  return 0;
}
