/*
 * Frame events travel down two separate paths. FrameHookRuntime raises its delegates, four of
 * which lead to FrameHookManager's static callbacks, and these walk the list that components join
 * in OnEnable and leave in OnDisable. ObservableMgr stands apart and raises its own delegate from
 * its own Update. The list and the reference to the hooked runtime are function-local statics,
 * built on first use and shared by all callers.
 */
#include "core/FrameHooks.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace game {

// ---- FrameHookRuntime -----------------------------------------------------------------------

void FrameHookRuntime::Update() {
  if (!OnUpdate.Empty()) OnUpdate();
  if (!OnUpdateExpend.Empty()) OnUpdateExpend(platform::Time::deltaTime());
}
void FrameHookRuntime::FixedUpdate() {
  OnFixedUpdate();
}
void FrameHookRuntime::LateUpdate() {
  OnLateUpdate();
}
void FrameHookRuntime::OnGUI() {
  OnGUIUpdate();
}
void FrameHookRuntime::OnApplicationQuit() {
  OnApplicationExit();
}

// ---- FrameHookExtend / FrameHookManager -----------------------------------------------------

void FrameHookExtend::OnEnable() {
  FrameHookManager::Add(this);
}
void FrameHookExtend::OnDisable() {
  FrameHookManager::Remove(this);
}

namespace {
// Remembers the runtime that already carries the four callbacks, so that the Init call inside each
// Add and Remove does not bind them again.
platform::Ref<FrameHookRuntime>& Hooked() {
  static platform::Ref<FrameHookRuntime> hooked;
  return hooked;
}
}  // namespace

std::vector<FrameHookExtend*>& FrameHookManager::mlist_() {
  static std::vector<FrameHookExtend*> list;
  return list;
}

bool FrameHookManager::isInit() {
  return static_cast<bool>(Hooked());
}

void FrameHookManager::Init() {
  if (Hooked()) return;
  FrameHookRuntime* rt = FrameHookRuntime::Inst();
  rt->OnUpdate += CallBack::Bind<&FrameHookManager::OnUpdate>();
  rt->OnFixedUpdate += CallBack::Bind<&FrameHookManager::OnFixedUpdate>();
  rt->OnLateUpdate += CallBack::Bind<&FrameHookManager::OnLateUpdate>();
  rt->OnGUIUpdate += CallBack::Bind<&FrameHookManager::OnGUIUpdate>();
  Hooked() = platform::Ref<FrameHookRuntime>(rt);
}

void FrameHookManager::Add(FrameHookExtend* m) {
  Init();
  auto& list = mlist_();
  if (std::find(list.begin(), list.end(), m) != list.end()) return;
  list.push_back(m);
  // Stable, so equal levels keep their joining order: A and B at 1, then C at 0, run as C, A, B.
  // Levels are compared only here; a callLevel changed later takes effect when another new member
  // is added.
  std::stable_sort(list.begin(), list.end(),
                   [](const FrameHookExtend* a, const FrameHookExtend* b) {
                     return a->callLevel < b->callLevel;
                   });
}

void FrameHookManager::Remove(FrameHookExtend* m) {
  Init();
  std::erase(mlist_(), m);
}

void FrameHookManager::OnUpdate() {
  auto& list = mlist_();
  // An index stays usable when a member's callback adds to the list; push_back may reallocate the
  // vector and leave an iterator dangling.
  for (size_t i = 0; i < list.size(); ++i) list[i]->UpdateEx();
}
void FrameHookManager::OnFixedUpdate() {
  auto& list = mlist_();
  for (size_t i = 0; i < list.size(); ++i) list[i]->FixedUpdateEx();
}
void FrameHookManager::OnLateUpdate() {
  auto& list = mlist_();
  for (size_t i = 0; i < list.size(); ++i) list[i]->LateUpdateEx();
}
void FrameHookManager::OnGUIUpdate() {
  auto& list = mlist_();
  for (size_t i = 0; i < list.size(); ++i) list[i]->OnGUIEx();
}

// ---- ObservableMgr --------------------------------------------------------------------------

void ObservableMgr::Init() {
  auto* engine = platform::Engine::Current();
  // Searches below every root of the loaded scenes, so an instance placed in a scene also prevents
  // a second one.
  for (platform::Scene* scene : engine->loadedScenes())
    for (auto* root : scene->GetRootGameObjects())
      if (root->GetComponentInChildren<ObservableMgr>(true)) return;
  auto* obj = platform::GameObject::Create("ObservableMgr");
  platform::DontDestroyOnLoad(obj);
  obj->AddComponent<ObservableMgr>();
}

void ObservableMgr::RegisterRefreshUpdateFun(const GameUpdate& fn) {
  if (auto* m = Inst()) m->RegisterUpdateFun(fn);
}

void ObservableMgr::RemoveRefreshUpdateFun(const GameUpdate& fn) {
  if (auto* m = Inst()) m->RemoveUpdateFun(fn);
}

// The every-frame drive starts with the component's first frame and ends with it.
void ObservableMgr::Update() {
  if (!_gameUpdate.Empty()) _gameUpdate();
}

}  // namespace game
