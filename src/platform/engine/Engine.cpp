/*
 * Owns the scenes, clocks and stores, and drives components through each frame. Frame moves time
 * on, then runs input, starts, fixed steps, Update, routine waits, LateUpdate, OnGUI, drawing,
 * end-of-frame waits and destroys, in that order. The lists of active components and of waits may
 * change while they are being walked: removal leaves a null in the slot, additions go at the end,
 * and a later compaction closes the gaps and renumbers the stored indices.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace platform {

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (current_) throw std::logic_error("only one Engine may exist at a time");
  current_ = this;
  if (options_.realClock) {
    real_ = options_.realClock;
  } else {
    ownedReal_ = std::make_unique<ManualRealClock>();
    real_ = ownedReal_.get();
  }
  if (options_.wallClock) {
    wall_ = options_.wallClock;
  } else {
    // Starts at the system's present time, then moves with the frames rather than with the system
    // clock.
    ownedWall_ = std::make_unique<ManualWallClock>(SystemWallClock().UnixSeconds(),
                                                   SystemWallClock().UtcOffsetSeconds(0));
    wall_ = ownedWall_.get();
  }
  realStart_ = real_->Seconds();
  // Time is static, so it is reset here; otherwise a second engine in the same process would carry
  // on from the first one's time.
  Time::s_ = detail::TimeState{};
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  active_ = std::make_unique<Scene>("Untitled");
  templates_ = std::make_unique<Scene>("Templates");
  templates_->templateHolder_ = true;
  Input::Reset();
  activeComponents_.reserve(1024);
  waits_.reserve(256);
  endOfFrame_.reserve(64);
}

// Runs the destroy hooks while both scenes, the resources and the preferences still exist, and
// only then frees anything. The loop goes by index and rereads the size, so a hook may add roots.
Engine::~Engine() {
  // Tidy shutdown: hooks of the active scene, then of the survive-load root.
  for (Scene* s : {active_.get(), persistent_.get()})
    for (size_t i = 0; i < s->roots_.size(); ++i) s->roots_[i]->RunDestroyHooks();
  active_.reset();
  persistent_.reset();
  retiredScenes_.clear();
  resources_.reset();
  templates_.reset();
  // Saved after the scenes have gone, so values written by their destroy hooks are kept.
  if (prefs_) prefs_->Save();
  // Cleared last, because component destructors reach the active list through Engine::Current().
  current_ = nullptr;
}

std::vector<Scene*> Engine::loadedScenes() const {
  return {persistent_.get(), active_.get()};
}

// Opened on first use; a run that never asks for preferences saves none.
PrefsStore& Engine::prefs() {
  if (!prefs_) prefs_ = std::make_unique<PrefsStore>(options_.persistentDataPath);
  return *prefs_;
}

ResourceStore& Engine::resources() {
  if (!resources_) resources_ = std::make_unique<ResourceStore>();
  return *resources_;
}

size_t Engine::activeComponentCount() const {
  return static_cast<size_t>(std::count_if(activeComponents_.begin(), activeComponents_.end(),
                                           [](Component* c) { return c != nullptr; }));
}

// ---- Frame ----------------------------------------------------------------------------------

void Engine::RunPass(void (Component::*hook)()) {
  // Components enabled during the pass are appended and wait for their Start.
  for (size_t i = 0; i < activeComponents_.size(); ++i) {
    Component* c = activeComponents_[i];
    // The slot is null if the component was disabled earlier in this pass.
    if (c && c->started_) (c->*hook)();
  }
}

void Engine::Frame(float dt) {
  if (dt < 0) dt = 0;
  inFrame_ = true;
  // The clocks get the full duration before the cap below: with a maximum of 0.1, a frame of 2 s
  // moves a following manual clock by 2 s but game time by at most 0.1 s before scaling.
  real_->OnFrame(dt);
  wall_->OnFrame(dt);
  if (options_.maximumDeltaTime > 0 && dt > options_.maximumDeltaTime)
    dt = options_.maximumDeltaTime;

  auto& t = Time::s_;
  t.frameCount++;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  float scaled = dt * t.timeScale;
  // Worked out now because the fixed steps below overwrite t.time; it is put back after them.
  double frameTime = t.time + scaled;

  Input::BeginFrame();
  inputStage_.Invoke();

  RunStarts();
  fixedAccumulator_ += scaled;
  const double step = t.fixedDeltaTime;
  // Fixed steps use up scaled time in whole steps and carry the rest over: with a step of 0.02, a
  // frame of 0.05 runs two and leaves 0.01. The slack lets a sum just short of a step count, which
  // can leave a tiny negative rest, set to 0 below.
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    t.fixedTime += step;
    t.time = t.fixedTime;
    t.deltaTime = t.fixedDeltaTime;
    t.inFixedStep = true;
    RunPass(&Component::FixedUpdate);
    t.inFixedStep = false;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  t.time = frameTime;
  t.deltaTime = scaled;

  // A second round, so that components enabled during the fixed steps get their Start before this
  // frame's Update.
  RunStarts();
  RunPass(&Component::Update);
  RunWaits(waits_);
  RunPass(&Component::LateUpdate);
  RunPass(&Component::OnGUI);
  drawStage_.Invoke();
  RunWaits(endOfFrame_);
  // Comes after drawing and the end-of-frame waits, so an object destroyed during Update lasts out
  // the frame.
  RunDestroys(false);
  // Moves entries, so it must stay outside the passes, which walk the list by index.
  CompactActive();
  inFrame_ = false;
  SceneManager::Step();
}

namespace {
// Every enabled component of the active objects, collected first so hooks may edit the tree.
std::vector<Ref<Component>> EnabledComponents(const std::vector<Scene*>& scenes) {
  std::vector<Ref<Component>> out;
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    if (!g->activeInHierarchy()) return;
    for (auto& c : g->components())
      if (c->isActiveAndEnabled()) out.emplace_back(c.get());
    for (auto& ch : g->children()) walk(ch.get());
  };
  for (Scene* s : scenes)
    for (auto& root : s->roots()) walk(root.get());
  return out;
}
}  // namespace

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // An earlier hook may destroy a component collected here, hence the test of each reference
  // before its call.
  for (auto& c : EnabledComponents(loadedScenes()))
    if (c) c->OnApplicationPause(paused);
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the hooks, so a hook that calls Quit again returns at once.
  quitRequested_ = true;
  for (auto& c : EnabledComponents(loadedScenes()))
    if (c) c->OnApplicationQuit();
  if (prefs_) prefs_->Save();
}

// ---- Component registry ---------------------------------------------------------------------

void Engine::RegisterActive(Component* c) {
  if (c->activeIndex_ >= 0) return;
  c->activeIndex_ = static_cast<int>(activeComponents_.size());
  activeComponents_.push_back(c);
}

void Engine::UnregisterActive(Component* c) {
  if (c->activeIndex_ < 0) return;
  // Nulled rather than erased: erasing would shift later components away from their stored
  // activeIndex_ and make a running pass skip one.
  activeComponents_[static_cast<size_t>(c->activeIndex_)] = nullptr;
  c->activeIndex_ = -1;
  activeDirty_ = true;
}

// Closes the gaps in order: [A, null, C] becomes [A, C], and C's index goes from 2 to 1.
void Engine::CompactActive() {
  if (!activeDirty_) return;
  activeDirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < activeComponents_.size(); ++r) {
    if (Component* c = activeComponents_[r]) {
      c->activeIndex_ = static_cast<int>(w);
      activeComponents_[w++] = c;
    }
  }
  activeComponents_.resize(w);
}

void Engine::QueueStart(Component* c) {
  if (c->startQueued_ || c->started_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

void Engine::CancelStart(Component* c) {
  if (!c->startQueued_) return;
  c->startQueued_ = false;
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
}

void Engine::RunStarts() {
  while (!pendingStart_.empty()) {
    startScratch_.clear();
    // Starts queued while this batch runs go to the emptied list, and the outer loop runs them in
    // the same call.
    std::swap(startScratch_, pendingStart_);
    for (size_t i = 0; i < startScratch_.size(); ++i) {
      Component* c = startScratch_[i];
      if (!c) continue;
      c->startQueued_ = false;
      // Skipping leaves started_ false, so RunEnable queues the component again when it is next
      // enabled.
      if (c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued when enabled again
      c->started_ = true;
      c->Start();
      // A Start that destroys a later entry clears it from the scratch list too.
      std::replace(pendingStart_.begin(), pendingStart_.end(), static_cast<Component*>(nullptr),
                   static_cast<Component*>(nullptr));
    }
  }
}

// ---- Destroys -------------------------------------------------------------------------------

void Engine::QueueDestroy(GameObject* obj, double at) {
  if (at <= 0) obj->destroyQueued_ = true;
  // The argument is a delay in game seconds: 2 asked for at time 10 falls due at 12. Only a delay
  // of zero or less marks the object as queued at once.
  destroys_.push_back({Ref<GameObject>(obj), nullptr, Time::timeAsDouble() + at});
}

void Engine::QueueDestroy(Component* c, double at) {
  if (at <= 0) c->destroyQueued_ = true;
  destroys_.push_back({nullptr, Ref<Component>(c), Time::timeAsDouble() + at});
}

void Engine::RunDestroys(bool all) {
  if (destroys_.empty()) return;
  double now = Time::timeAsDouble();
  // Hooks may queue further destroys; those run in this pass when due.
  for (size_t i = 0; i < destroys_.size(); ++i) {
    // A copy, because a hook that queues another destroy can reallocate the vector.
    auto d = destroys_[i];
    if (!all && d.at > now + 1e-5) continue;
    // Emptied before the destroy, so the entry cannot run twice and the sweep at the end drops it.
    destroys_[i].object = nullptr;
    destroys_[i].component = nullptr;
    if (GameObject* g = d.object.get()) DestroyImmediate(g);
    if (Component* c = d.component.get()) DestroyImmediate(c);
  }
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object && !d.component; });
}

// ---- Routines -------------------------------------------------------------------------------

void Engine::Schedule(PromiseBase& p) {
  auto& list = p.wait == WaitKind::EndOfFrame ? endOfFrame_ : waits_;
  // The stored slot lets Unschedule clear the entry without a search.
  p.slot = static_cast<int>(list.size());
  list.push_back(&p);
}

void Engine::Unschedule(PromiseBase& p) {
  if (p.slot < 0) return;
  // The wait kind selects the list, so it must not change while the promise is scheduled.
  auto& list = p.wait == WaitKind::EndOfFrame ? endOfFrame_ : waits_;
  if (static_cast<size_t>(p.slot) < list.size() && list[static_cast<size_t>(p.slot)] == &p)
    list[static_cast<size_t>(p.slot)] = nullptr;
  p.slot = -1;
}

// Frame times are floats: the 1e-5 s slack absorbs their rounding, so a wait of 1 s ends on
// the 50th frame of 0.02 s and not the 51st.
bool Engine::Ready(const PromiseBase& p) const {
  switch (p.wait) {
    case WaitKind::NextFrame:
      // A wait recorded in frame 7 is ready in frame 8, never within its own frame.
      return p.frame < Time::s_.frameCount;
    case WaitKind::EndOfFrame:
      return true;
    case WaitKind::GameSeconds:
      return Time::s_.time + 1e-5 >= p.until;
    case WaitKind::RealSeconds:
      return Time::realtimeSinceStartupAsDouble() + 1e-5 >= p.until;
    case WaitKind::WallClock:
      return wall_->UnixSeconds() + 1e-5 >= p.until;
    case WaitKind::Predicate:
      return !p.predicate || p.predicate();
    case WaitKind::Routine:
      return !p.awaited || p.awaited->done;
    default:
      return true;
  }
}

void Engine::Resume(PromiseBase& p) {
  RoutineState* s = p.top;
  // Holds the state through the resume, even if the routine finishes and its host drops it from
  // the list.
  std::shared_ptr<RoutineState> keep = s ? s->shared_from_this() : nullptr;
  // Only the outermost resume of a routine sets and clears running, and only it carries out a
  // requested kill.
  bool outer = s && !s->running;
  if (outer) s->running = true;
  // The old wait is cleared before resuming because the body may record its next one; clearing
  // afterwards would wipe that.
  p.wait = WaitKind::None;
  p.predicate = nullptr;
  p.awaited.reset();
  p.self.resume();
  if (outer) {
    s->running = false;
    if (s->killRequested && !s->done) s->Kill();
  }
}

void Engine::RunWaits(std::vector<PromiseBase*>& list) {
  const size_t count = list.size();  // waits added while running wait for the next pass
  bool removed = false;
  for (size_t i = 0; i < count; ++i) {
    PromiseBase* p = list[i];
    if (!p) {
      removed = true;
      continue;
    }
    if (!Ready(*p)) continue;
    // The slot is given up first, since the resumed body may schedule itself again or end and take
    // the promise with it.
    list[i] = nullptr;
    p->slot = -1;
    removed = true;
    Resume(*p);
  }
  if (!removed) return;
  size_t w = 0;
  // Reads the size afresh, so waits added during the pass are kept and renumbered as well.
  for (size_t r = 0; r < list.size(); ++r) {
    if (PromiseBase* p = list[r]) {
      p->slot = static_cast<int>(w);
      list[w++] = p;
    }
  }
  list.resize(w);
}

}  // namespace platform
