/*
 * Answers questions about paths, version and run state, mostly from the current Engine's options.
 * Where an option is empty or no engine exists, the paths fall back to environment variables and
 * then to built-in defaults, so they can be asked for before an engine is there. Nothing is cached
 * here: each call looks again, and a path can change once an engine with its own options becomes
 * current.
 */
#include "platform/engine/Application.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Engine.h"

#ifndef IDLEFARM_SOURCE_ASSETS
#define IDLEFARM_SOURCE_ASSETS "assets"
#endif
#ifndef IDLEFARM_GENERATED_ASSETS
#define IDLEFARM_GENERATED_ASSETS ""
#endif

namespace platform {

std::string Application::dataPath() {
  auto* e = Engine::Current();
  if (e && !e->options().assetsPath.empty()) return e->options().assetsPath;
  if (const char* env = std::getenv("IDLEFARM_ASSETS"); env && *env) return env;
  return IDLEFARM_SOURCE_ASSETS;
}

std::string Application::generatedDataPath() {
  auto* e = Engine::Current();
  // An option of "-" means no generated assets: it returns an empty path at once, whereas an empty
  // option moves on to the environment.
  if (e && !e->options().generatedAssetsPath.empty())
    return e->options().generatedAssetsPath == "-" ? "" : e->options().generatedAssetsPath;
  // Unlike in dataPath, a variable that is set but empty counts, and overrides the compiled-in
  // path with an empty one.
  if (const char* env = std::getenv("IDLEFARM_GENERATED_ASSETS"); env) return env;
  return IDLEFARM_GENERATED_ASSETS;
}

std::string Application::persistentDataPath() {
  auto* e = Engine::Current();
  std::string path;
  if (e && !e->options().persistentDataPath.empty()) {
    path = e->options().persistentDataPath;
  } else if (const char* env = std::getenv("IDLEFARM_DATA"); env && *env) {
    path = env;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    path = std::string(xdg) + "/idlefarm";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    path = std::string(home) + "/.local/share/idlefarm";
  } else {
    // The last resort is relative, so it depends on the working directory.
    path = "idlefarm-data";
  }
  std::error_code ec;
  // The error_code form reports failure without throwing. The path is returned either way, so
  // callers cannot take the directory's existence for granted.
  std::filesystem::create_directories(path, ec);
  return path;
}

std::string Application::version() {
  auto* e = Engine::Current();
  return e ? e->options().version : "1.0.0";
}

bool Application::isPlaying() {
  return Engine::Current() != nullptr;
}

bool Application::isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void Application::Quit() {
  if (auto* e = Engine::Current()) e->Quit();
}

}  // namespace platform
