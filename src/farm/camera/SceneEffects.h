// Three small scene effects: `AutoRotate` spins its object about one of its own axes,
// `Glinting` makes its renderer's emission blink between two brightnesses, `FXAnimation`
// plays its particle effect after a delay, once or over and over.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Routine.h"

namespace game {

class AutoRotate : public platform::Component {
 public:
  enum class AxisType : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Back = 4, Forward = 5 };

  AutoRotate() = default;
  AutoRotate(const AutoRotate&) = default;

  AxisType axisType = AxisType::Up;
  platform::Vector3 axis = platform::Vector3::up();
  float Speed = -50;  // degrees per second
  bool isRotate = true;

  static platform::Vector3 AxisOf(AxisType type);
  static void Register();  // "AutoRotate"

 protected:
  void Start() override;
  void Update() override;
};

class Glinting : public platform::Component {
 public:
  Glinting() = default;
  Glinting(const Glinting& o)
      : platform::Component(o),
        color(o.color),
        minBrightness(o.minBrightness),
        maxBrightness(o.maxBrightness),
        rate(o.rate) {}

  void StartGlinting();
  void StopGlinting();
  float brightness() const { return brightness_; }

  platform::Color color{1, 0, 1, 1};
  float minBrightness = 0;
  float maxBrightness = 0.5f;
  float rate = 1;  // sweeps per second
  const char* _keyword = platform::Material::kEmissionKeyword;
  const char* _colorName = platform::Material::kEmissionColor;

  static void Register();  // "Glinting"

 protected:
  void Start() override;

 private:
  platform::Routine Glint();
  void Apply();

  float h_ = 0, s_ = 0, v_ = 0;  // the colour in HSV
  float brightness_ = 0;
  platform::Ref<platform::MeshRenderer> _renderer;
  platform::Material* _material = nullptr;
  platform::RoutineHandle _glinting;
};

class FXAnimation : public platform::Component {
 public:
  FXAnimation() = default;
  FXAnimation(const FXAnimation& o)
      : platform::Component(o), Loop(o.Loop), Delay(o.Delay), LoopDelay(o.LoopDelay) {}

  // Plays the particles now.
  void Play();

  bool Loop = false;
  float Delay = 1;
  float LoopDelay = 1;

  static void Register();  // "FXAnimation"

 protected:
  void Start() override;

 private:
  platform::Routine Run();
  platform::Ref<platform::ParticleEffect> _particleSystem;
};

}  // namespace game
