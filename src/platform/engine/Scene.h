// Scenes: the set of root objects loaded from a scene file, the survive-scene-load root, and
// the scene manager with synchronous and asynchronous (held-activation) loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Delegate.h"

namespace platform {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;
  friend std::unique_ptr<Scene> ReadScene(std::string_view, const std::string&);
  std::string name_;
  bool loaded_ = true;
  // Templates (prefab assets) live in an inactive holder scene that never runs hooks.
  bool templateHolder_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of an asynchronous scene load. The scene file is read on the first frame after the
// request (progress 0.9); it is activated once `allowSceneActivation` is set (progress 1, done).
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Called once when the load is done.
  std::function<void()> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool read_ = false;
  std::string scene_;
  std::unique_ptr<Scene> staged_;
};

class SceneManager {
 public:
  // Replaces the active scene at the end of the current frame (at once outside a frame).
  // Objects marked to survive scene loads stay.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  // Raised after a scene has been activated, with its name.
  static MulticastDelegate<void(const std::string&)>& sceneLoaded();

 private:
  friend class Engine;
  static void Step();  // the engine's per-frame advance of pending loads
};

}  // namespace platform
