/*
 * Makes the start-up objects and drives them through the phases. Register fills fixed slots,
 * LifeCycleManager::Init turns the slots into objects, spreads these over the phase lists and runs
 * the INIT action, and Update then runs the UPDATE action. A registration has to be in place
 * before Init, which reads the slots once. Slots, lists and actions are static; the manager itself
 * keeps just the objects it made.
 */
#include "core/LifeCycle.h"

#include <array>
#include "core/ProcessState.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] {
  LifeCycleConfig::Reset();
  LifeCycleAddConfig::ClearRegistrations();
});
}  // namespace

// ---- LifeCycleConfig ------------------------------------------------------------------------

std::unique_ptr<LifeCycle<IInit>>& LifeCycleConfig::init_() {
  static auto list = std::make_unique<LifeCycle<IInit>>();
  return list;
}

std::unique_ptr<LifeCycle<IUpdate>>& LifeCycleConfig::update_() {
  static auto list = std::make_unique<LifeCycle<IUpdate>>();
  return list;
}

std::map<LifeName, ILifeCycle*>& LifeCycleConfig::LifeCycles() {
  static std::map<LifeName, ILifeCycle*> cycles = {{LifeName::INIT, init_().get()},
                                                   {LifeName::UPDATE, update_().get()}};
  return cycles;
}

namespace {
std::map<LifeName, std::function<void()>> DefaultFuns() {
  // Each action fetches its list when it runs, not when it is built, so it works on whatever list
  // Reset last installed.
  return {{LifeName::INIT, [] { LifeCycleConfig::Init().Execute([](IInit& m) { m.Init(); }); }},
          {LifeName::UPDATE, [] {
             LifeCycleConfig::Update().Execute([](IUpdate& m) { LifeCycleConfig::Step(m); });
           }}};
}
}  // namespace

std::map<LifeName, std::function<void()>>& LifeCycleConfig::LifeCycleFuns() {
  static std::map<LifeName, std::function<void()>> funs = DefaultFuns();
  return funs;
}

void LifeCycleConfig::Step(IUpdate& u) {
  // Counts skipped frames: with UpdateTimes 2 and Times 0, two calls raise Times to 1 and 2, and
  // the third sets it to 0 and runs UpdateFun.
  if (u.Times() < u.UpdateTimes()) {
    u.SetTimes(u.Times() + 1);
    return;
  }
  u.SetTimes(0);
  u.UpdateFun();
}

void LifeCycleConfig::Reset() {
  init_() = std::make_unique<LifeCycle<IInit>>();
  update_() = std::make_unique<LifeCycle<IUpdate>>();
  // The map holds raw pointers to the lists just replaced, so it must be refilled after them.
  LifeCycles() = {{LifeName::INIT, init_().get()}, {LifeName::UPDATE, update_().get()}};
  LifeCycleFuns() = DefaultFuns();
}

// ---- LifeCycleAddConfig ---------------------------------------------------------------------

namespace {
struct Registration {
  LifeCycleAddConfig::Maker make;
  std::function<bool()> condition;
};
// The array size relies on EFPS being the last enumerator; a step placed after it would index past
// the end.
constexpr size_t kSteps = static_cast<size_t>(StartupStep::EFPS) + 1;
std::array<Registration, kSteps>& Registrations() {
  static std::array<Registration, kSteps> regs;
  return regs;
}
}  // namespace

void LifeCycleAddConfig::Register(StartupStep step, Maker make, std::function<bool()> condition) {
  Registrations()[static_cast<size_t>(step)] = {std::move(make), std::move(condition)};
}

void LifeCycleAddConfig::Unregister(StartupStep step) {
  Registrations()[static_cast<size_t>(step)] = {};
}

void LifeCycleAddConfig::ClearRegistrations() {
  for (auto& r : Registrations()) r = {};
}

void LifeCycleAddConfig::Init() {
  objects_.clear();
  for (auto& r : Registrations()) {
    // The condition is asked before the maker runs, so a refused object is not built at all.
    if (!r.make || (r.condition && !r.condition())) continue;
    if (LifeObject o = r.make()) objects_.push_back(std::move(o));
  }
}

// ---- LifeCycleManager -----------------------------------------------------------------------

void LifeCycleManager::Init() {
  LifeCycleAddConfig config;
  config.Init();
  startup_ = config.Objects();
  // Each object joins the first phase (INIT, then UPDATE) that takes it.
  for (auto& o : startup_)
    for (auto& [name, cycle] : LifeCycleConfig::LifeCycles())
      if (cycle->Add(o)) break;
  auto& funs = LifeCycleConfig::LifeCycleFuns();
  if (auto it = funs.find(LifeName::INIT); it != funs.end()) it->second();
}

ILifeCycle* LifeCycleManager::Find(LifeName name) {
  auto& cycles = LifeCycleConfig::LifeCycles();
  auto it = cycles.find(name);
  return it == cycles.end() ? nullptr : it->second;
}

void LifeCycleManager::Add(LifeName name, const LifeObject& o) {
  if (auto* c = Find(name)) c->Add(o);
}

void LifeCycleManager::Remove(LifeName name, const void* id) {
  if (auto* c = Find(name)) c->Remove(id);
}

void LifeCycleManager::RemoveAll(const void* id) {
  for (auto& [name, cycle] : LifeCycleConfig::LifeCycles()) cycle->Remove(id);
}

void LifeCycleManager::Update() {
  auto& funs = LifeCycleConfig::LifeCycleFuns();
  if (auto it = funs.find(LifeName::UPDATE); it != funs.end()) it->second();
}

void LifeCycleManager::OnDisable() {
  // Without actions Update finds nothing to run, though the phase lists keep their members.
  LifeCycleConfig::LifeCycleFuns().clear();
}

}  // namespace game
