/*
 * Computes world values from the local fields by recursing up the parent chain, and stores world
 * values by converting them back to local ones. Nothing is cached, so a change to a parent shows
 * in its descendants at the next read. Changes of parent or sibling order go through
 * GameObject::Reparent.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace platform {

Transform* Transform::parent() const {
  auto* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

// A transform without a parent is its own root.
Transform* Transform::root() const {
  const Transform* t = this;
  while (auto* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(const Quaternion& world) {
  Transform* p = parent();
  localRotation_ = p ? p->rotation().Inverse() * world : world;
}

// A plain product per axis, which takes no account of rotations between the levels.
Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then moves: with position (1,0,0), scale 2 and no rotation, local (3,0,0)
// becomes (7,0,0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 d = rotation().Inverse() * (world - position());
  Vector3 s = lossyScale();
  // An axis scaled to 0 cannot be inverted; it yields 0 instead of infinity or NaN.
  auto safe = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Transform::LookAt(const Vector3& worldTarget) {
  SetRotation(Quaternion::LookRotation(worldTarget - position()));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go) return;
  // World values depend on the parent chain, so they must be read before Reparent changes it.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  // Without a new parent the object becomes a root of the scene it is already in.
  go->Reparent(np, np ? np->scene() : go->scene());
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto safe = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 gives a
    // local 3.
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
}

int Transform::childCount() const {
  return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return ch[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = gameObject() ? gameObject()->FindChild(path) : nullptr;
  // A search that ends at this very object counts as not found.
  return g && g != gameObject() ? g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  // A root object's siblings are the scene's other roots.
  auto& list = go->parent() ? go->parent()->children() : go->scene()->roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  go->Reparent(go->parent(), go->scene(), index);
}

void Transform::SetAsLastSibling() {
  GameObject* go = gameObject();
  go->Reparent(go->parent(), go->scene(), -1);
}

bool Transform::IsChildOf(const Transform* other) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

}  // namespace platform
