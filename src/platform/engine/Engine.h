// The engine: owns the scenes, the clocks and the frame loop.
//
// `Frame(dt)` runs one frame in this order:
//   input → fixed steps (accumulator, fixedDeltaTime 0.02 s) → Start of new components →
//   Update → resumed routines → LateUpdate → OnGUI / drawing → end-of-frame routines →
//   deferred destroys → pending scene loads.
// One engine exists at a time (`Engine::Current()`); game code reaches it through the usual
// static fronts (Time, SceneManager, Resources, Application, PlayerPrefs, Input).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {

class Component;
class GameObject;
class Scene;
struct PromiseBase;
class PrefsStore;
class ResourceStore;
class AsyncOperation;

struct EngineOptions {
  // Clocks; manual clocks that follow the frames when none are given, so a headless run is
  // deterministic. Not owned.
  IRealClock* realClock = nullptr;
  IWallClock* wallClock = nullptr;
  // Folder of assets/ (holding Resources/ and StreamingAssets/); empty: the built-in default.
  std::string assetsPath;
  // A second assets/ folder of files made by the build (the encrypted tables); it is searched
  // before assetsPath. Empty: the built-in default; "-" for none.
  std::string generatedAssetsPath;
  // Per-user data folder; empty: a folder under the user's data home.
  std::string persistentDataPath;
  std::string version = "1.0.0";
  // Upper bound of one frame's game time (0: none), so a stalled window does not run
  // thousands of fixed steps at once.
  float maximumDeltaTime = 0;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }

  void Frame(float dt);
  // Pauses or resumes the application: every active component hears OnApplicationPause.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // OnApplicationQuit for every active component; the front end then stops the loop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  IRealClock& realClock() { return *real_; }
  IWallClock& wallClock() { return *wall_; }
  const EngineOptions& options() const { return options_; }

  // Stages run at the start of each frame (the UI event system, the camera's touch input).
  MulticastDelegate<void()>& inputStage() { return inputStage_; }
  // Runs after LateUpdate and the GUI pass: renderers draw here.
  MulticastDelegate<void()>& drawStage() { return drawStage_; }

  Scene* activeScene() const { return active_.get(); }
  Scene* persistentScene() const { return persistent_.get(); }
  Scene* templateScene() const { return templates_.get(); }
  PrefsStore& prefs();
  ResourceStore& resources();

  // The loaded scenes in search order: the survive-scene-load root, then the active scene.
  std::vector<Scene*> loadedScenes() const;

  size_t activeComponentCount() const;
  size_t waitingRoutineCount() const { return waits_.size() + endOfFrame_.size(); }

 private:
  friend class Component;
  friend class GameObject;
  friend class SceneManager;
  friend struct RoutineState;
  friend class Time;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*, float);
  friend void detail::Schedule(PromiseBase&);
  friend void detail::Unschedule(PromiseBase&);
  friend void detail::TopFinished(PromiseBase&, std::coroutine_handle<>);

  void RegisterActive(Component* c);
  void UnregisterActive(Component* c);
  void QueueStart(Component* c);
  void CancelStart(Component* c);
  void QueueDestroy(GameObject* obj, double at);
  void QueueDestroy(Component* c, double at);
  void RunStarts();
  void RunDestroys(bool all);
  void CompactActive();
  void Schedule(PromiseBase& p);
  void Unschedule(PromiseBase& p);
  void RunWaits(std::vector<PromiseBase*>& list);
  bool Ready(const PromiseBase& p) const;
  static void Resume(PromiseBase& p);
  void RunPass(void (Component::*hook)());
  void ActivateScene(std::unique_ptr<Scene> scene);

  static inline Engine* current_ = nullptr;
  EngineOptions options_;
  std::unique_ptr<IRealClock> ownedReal_;
  std::unique_ptr<IWallClock> ownedWall_;
  IRealClock* real_ = nullptr;
  IWallClock* wall_ = nullptr;
  double realStart_ = 0;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;

  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> templates_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<ResourceStore> resources_;

  std::vector<Component*> activeComponents_;
  bool activeDirty_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double at;
  };
  std::vector<PendingDestroy> destroys_;
  std::vector<PromiseBase*> waits_;
  std::vector<PromiseBase*> endOfFrame_;

  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  MulticastDelegate<void()> inputStage_;
  MulticastDelegate<void()> drawStage_;
  MulticastDelegate<void(const std::string&)> sceneLoaded_;
  std::vector<std::unique_ptr<Scene>> retiredScenes_;
};

}  // namespace platform
