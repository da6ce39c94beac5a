/*
 * Stores animation parameters as a list of name, type and float value, searched by name. The
 * reader set up by Register fills the list through AddParameter from a prefab's fields. Setters go
 * through Writable, which wants both the name and the type to match and logs a warning otherwise;
 * getters use Find alone, so they neither check the type nor warn. A trigger is raised by
 * SetTrigger and lowered by ConsumeTrigger or ResetTrigger.
 */
#include "platform/engine/Animator.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"

namespace platform {

void Animator::AddParameter(std::string name, ParameterType type, float value) {
  // Declaring a name again overwrites its type and value, which keeps names unique, so the first
  // match in Find is the only one.
  if (Parameter* p = Find(name)) {
    p->type = type;
    p->value = value;
    return;
  }
  parameters_.push_back({std::move(name), type, value});
}

// The pointer leads into parameters_ and may dangle once AddParameter appends another entry.
Animator::Parameter* Animator::Find(std::string_view name) {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Parameter* Animator::Writable(std::string_view name, ParameterType type) {
  Parameter* p = Find(name);
  if (p && p->type == type) return p;
  std::string owner = gameObject() ? gameObject()->name() : std::string("?");
  // The ending " of that type" tells a parameter declared with another type from one not declared
  // at all.
  Debug::LogWarning("Animator on " + owner + ": no parameter \"" + std::string(name) + "\"" +
                    (p ? " of that type" : ""));
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool on) {
  if (Parameter* p = Writable(name, ParameterType::Bool)) p->value = on ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float v) {
  if (Parameter* p = Writable(name, ParameterType::Float)) p->value = v;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->value : 0;
}
void Animator::SetInteger(std::string_view name, int v) {
  // A float holds whole numbers exactly only up to 16777216, so 16777217 would read back as
  // 16777216.
  if (Parameter* p = Writable(name, ParameterType::Int)) p->value = static_cast<float>(v);
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Writable(name, ParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Writable(name, ParameterType::Trigger)) p->value = 0;
}
// Reading clears the trigger, so one raise is answered with true once, and several raises before
// that count as one. An unknown name or another type gives false without a warning.
bool Animator::ConsumeTrigger(std::string_view name) {
  Parameter* p = Find(name);
  if (!p || p->type != ParameterType::Trigger || p->value == 0) return false;
  p->value = 0;
  return true;
}

void Animator::Register() {
  ComponentRegistry::Register<Animator>("Animator", [](Animator& a, FieldReader& r) {
    // Parameters start at 0. The lists are added in the order below, so a name in both "bools" and
    // "triggers" ends up as a trigger.
    auto add = [&](std::string_view key, ParameterType type) {
      std::vector<std::string> names;
      if (r.Read(key, names))
        for (auto& n : names) a.AddParameter(n, type);
    };
    add("bools", ParameterType::Bool);
    add("floats", ParameterType::Float);
    add("ints", ParameterType::Int);
    add("triggers", ParameterType::Trigger);
    r.Read("speed", a.speed);
  });
}

}  // namespace platform
