// The animation parameters of a model: named bools, floats, ints and triggers that game code
// sets ("isStand", "isEat", "isPatrol") and the renderer reads to pose the model. Plain data;
// parameters are declared in the prefab, and setting one that is not declared is ignored
// with a warning, so a misspelt name shows up in the log instead of silently posing nothing.
//
//   { "type": "Animator", "bools": ["isStand", "isEat", "isPatrol"], "triggers": ["hit"] }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {

class Animator : public Component {
 public:
  enum class ParameterType { Bool, Float, Int, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float value = 0;  // bools and triggers: 0 or 1
  };

  Animator() { SetReceivesFrameHooks(false); }
  Animator(const Animator&) = default;

  void AddParameter(std::string name, ParameterType type, float value = 0);
  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
  const std::vector<Parameter>& parameters() const { return parameters_; }

  void SetBool(std::string_view name, bool on);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;
  // A trigger stays set until the renderer (or whoever plays it) consumes it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool ConsumeTrigger(std::string_view name);

  // Playback speed the renderer applies (0 freezes the pose).
  float speed = 1;

  static void Register();  // "Animator" in the prefab registry

 private:
  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  Parameter* Writable(std::string_view name, ParameterType type);

  std::vector<Parameter> parameters_;
};

}  // namespace platform
