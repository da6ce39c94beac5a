// Small chainable operations on scene objects and their placement. Each returns the object
// passed in unless a result is named.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace game {

struct SceneObjectExtends {
  static platform::GameObject* Show(platform::GameObject* obj);
  static platform::GameObject* Hide(platform::GameObject* obj);
  static std::string Name(const platform::GameObject* obj);
  static platform::GameObject* SetName(platform::GameObject* obj, std::string name);
  static platform::GameObject* Layer(platform::GameObject* obj, int layer);
  // One coordinate of the world position to 0, the others kept.
  static platform::GameObject* ResetAxis_X(platform::GameObject* obj);
  static platform::GameObject* ResetAxis_Y(platform::GameObject* obj);
  static platform::GameObject* ResetAxis_Z(platform::GameObject* obj);
  static platform::GameObject* ResetAxis_All(platform::GameObject* obj);
  static void DestroySelf(platform::GameObject* obj);
  // The object's component of kind T, added when it has none.
  template <class T>
  static T* Get(platform::GameObject* obj) {
    return obj->GetOrAddComponent<T>();
  }
};

struct TransformExtends {
  // World position (0, 0, 0), identity rotation, local scale (1, 1, 1).
  static platform::Transform* ResetTransform(platform::Transform* node);
  // Sets the world position, the world rotation from Euler angles (degrees) and the local
  // scale, then moves the node to the scene root keeping its world placement.
  static platform::Transform* SetTOWorldTransform(platform::Transform* node,
                                                  const platform::Vector3& position,
                                                  const platform::Vector3& eulerAngles,
                                                  const platform::Vector3& localScale);
};

}  // namespace game
