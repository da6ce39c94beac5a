/*
 * Loads scenes from JSON text and swaps them in as the engine's active scene. Outside a frame
 * LoadScene works at once; inside one it only notes the name, and Step does the load. An
 * asynchronous load takes at least two Step calls, one to read and stage the scene and a later one
 * to activate it. These paths meet in ActivateScene, which parks the old scene in retiredScenes_
 * so that objects still in use during the frame keep their memory.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"

namespace platform {

Scene::~Scene() {
  // Children before parents is handled by GameObject; clear roots in reverse creation order.
  while (!roots_.empty()) roots_.pop_back();
}

// The pointers are borrowed from roots_. A root queued for destruction is left out although the
// scene still owns it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_)
    if (!r->destroyQueued()) out.push_back(r.get());
  return out;
}

namespace {

// Scene files live under Resources/Scenes/<name>.json.
std::unique_ptr<Scene> ReadSceneByName(const std::string& name) {
  std::string file = Resources::root() + "/Scenes/" + name + ".json";
  std::string text;
  if (!ReadFileText(file, text)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: no file Scenes/" + name + ".json");
    return nullptr;
  }
  // A std::exception from the parse becomes a log entry and null, so callers have one failure test
  // and the active scene stays in place.
  try {
    auto scene = ReadScene(text, "Scenes/" + name + ".json");
    return scene;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Scene '") + name + "' couldn't be loaded: " + e.what());
    return nullptr;
  }
}

}  // namespace

void Engine::ActivateScene(std::unique_ptr<Scene> next) {
  // Tear down the old scene (hooks now, memory at the end of the frame), then wake the new one.
  std::unique_ptr<Scene> old = std::move(active_);
  // active_ is null while these hooks run. The index loop reads the size anew each round, so it
  // copes with hooks that add roots, where iterators could be invalidated.
  for (size_t i = 0; i < old->roots_.size(); ++i) old->roots_[i]->RunDestroyHooks();
  retiredScenes_.push_back(std::move(old));
  // Must come before the wake-up loop, because a holder scene is inactive and runs no hooks.
  next->templateHolder_ = false;
  active_ = std::move(next);
  for (size_t i = 0; i < active_->roots_.size(); ++i) active_->roots_[i]->UpdateActiveInHierarchy();
  // A copy, because a listener may load another scene; outside a frame that frees this one before
  // Invoke returns.
  std::string name = active_->name();
  sceneLoaded_.Invoke(name);
  if (!inFrame_) retiredScenes_.clear();
}

void SceneManager::LoadScene(const std::string& name) {
  auto* e = Engine::Current();
  if (e->inFrame_) {
    // A second request in the same frame overwrites the first, so the last name wins.
    e->pendingScene_ = name;
    return;
  }
  if (auto scene = ReadSceneByName(name)) {
    scene->name_ = name;
    e->ActivateScene(std::move(scene));
  }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  Engine::Current()->asyncLoads_.push_back(op);
  return op;
}

Scene* SceneManager::GetActiveScene() {
  return Engine::Current()->activeScene();
}

MulticastDelegate<void(const std::string&)>& SceneManager::sceneLoaded() {
  return Engine::Current()->sceneLoaded_;
}

void SceneManager::Step() {
  auto* e = Engine::Current();
  e->retiredScenes_.clear();
  if (!e->pendingScene_.empty()) {
    // Emptied before loading, so that a name noted by a hook during activation survives for the
    // next Step.
    std::string name = std::exchange(e->pendingScene_, {});
    if (auto scene = ReadSceneByName(name)) {
      scene->name_ = name;
      e->ActivateScene(std::move(scene));
    }
  }
  if (e->asyncLoads_.empty()) return;
  // Iterates over a copy, since hooks and callbacks run below may append to asyncLoads_. Loads
  // added that way wait for the next Step.
  auto loads = e->asyncLoads_;
  for (auto& op : loads) {
    if (!op->read_) {
      op->read_ = true;
      auto scene = ReadSceneByName(op->scene_);
      if (!scene) {
        op->done_ = true;  // the error is logged; the operation ends without a scene
        op->progress_ = 1;
        continue;
      }
      scene->name_ = op->scene_;
      op->staged_ = std::move(scene);
      op->progress_ = 0.9f;
      continue;  // activation comes on a later frame at the earliest
    }
    // While allowSceneActivation is false the staged scene waits at progress 0.9 and is checked
    // again on each Step.
    if (!op->done_ && op->allowSceneActivation) {
      e->ActivateScene(std::move(op->staged_));
      op->progress_ = 1;
      op->done_ = true;
      if (op->completed) op->completed();
    }
  }
  std::erase_if(e->asyncLoads_,
                [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

}  // namespace platform
