/*
 * Thin wrappers that change a scene object or transform and, Name and DestroySelf aside, hand the
 * same pointer back so that calls can be nested. Apart from DestroySelf they dereference the
 * pointer at once, so it must not be null. Positions and rotations are written in world space,
 * while scale is local and still combines with that of the parents.
 */
#include "core/SceneObjectExtends.h"

namespace game {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

GameObject* SceneObjectExtends::Show(GameObject* obj) {
  obj->SetActive(true);
  return obj;
}

GameObject* SceneObjectExtends::Hide(GameObject* obj) {
  obj->SetActive(false);
  return obj;
}

std::string SceneObjectExtends::Name(const GameObject* obj) {
  return obj->name();
}

GameObject* SceneObjectExtends::SetName(GameObject* obj, std::string name) {
  obj->SetName(std::move(name));
  return obj;
}

GameObject* SceneObjectExtends::Layer(GameObject* obj, int layer) {
  obj->SetLayer(layer);
  return obj;
}

namespace {
// The member pointer picks the coordinate, so one body serves all three axes: with &Vector3::y,
// (4, 7, 2) becomes (4, 0, 2).
GameObject* ResetAxis(GameObject* obj, float Vector3::*axis) {
  Vector3 p = obj->transform()->position();
  p.*axis = 0;
  obj->transform()->SetPosition(p);
  return obj;
}
}  // namespace

GameObject* SceneObjectExtends::ResetAxis_X(GameObject* obj) {
  return ResetAxis(obj, &Vector3::x);
}
GameObject* SceneObjectExtends::ResetAxis_Y(GameObject* obj) {
  return ResetAxis(obj, &Vector3::y);
}
GameObject* SceneObjectExtends::ResetAxis_Z(GameObject* obj) {
  return ResetAxis(obj, &Vector3::z);
}

GameObject* SceneObjectExtends::ResetAxis_All(GameObject* obj) {
  obj->transform()->SetPosition(Vector3::zero());
  return obj;
}

void SceneObjectExtends::DestroySelf(GameObject* obj) {
  platform::Destroy(obj);
}

Transform* TransformExtends::ResetTransform(Transform* node) {
  node->SetPosition(Vector3::zero());
  node->SetRotation(platform::Quaternion::identity());
  node->SetLocalScale(Vector3::one());
  return node;
}

Transform* TransformExtends::SetTOWorldTransform(Transform* node, const Vector3& position,
                                                 const Vector3& eulerAngles,
                                                 const Vector3& localScale) {
  node->SetPosition(position);
  node->SetEulerAngles(eulerAngles);
  node->SetLocalScale(localScale);
  // Detached last, so localScale was set relative to the old parent: under a parent of scale 2, a
  // localScale of 1 shows at twice the size.
  node->SetParent(nullptr);
  return node;
}

}  // namespace game
