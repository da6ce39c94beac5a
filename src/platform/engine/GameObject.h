// A scene object: name, active flag, render layer, tag, parent and ordered children, a
// Transform and a list of components. Objects belong to a scene (or to the survive-scene-load
// root); `Destroy` takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A new object at the root of a given scene (a staging or template scene included).
  static GameObject* CreateInScene(std::string name, Scene* scene);
  // The first active root-or-descendant object with this name or path ("Canvas/Top") in the
  // loaded scenes, or none.
  static GameObject* Find(std::string_view nameOrPath);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform* transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  Scene* scene() const { return scene_; }
  bool destroyQueued() const { return destroyQueued_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) c->cloner_ = &Component::CloneAs<T>;
    return static_cast<T*>(Attach(std::move(c)));
  }
  // The object's component of class T, or a new one attached when it has none.
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  // Attaches a component made elsewhere (the prefab reader, clones).
  Component* Attach(std::unique_ptr<Component> c);
  // Replaces the Transform with a subclass (RectTransform), keeping the local values.
  template <class T>
  T* UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (auto* t = dynamic_cast<T*>(transform_)) return t;
    auto c = std::make_unique<T>();
    if constexpr (std::is_copy_constructible_v<T>) c->cloner_ = &Component::CloneAs<T>;
    return static_cast<T*>(ReplaceTransform(std::move(c)));
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by child path ("bg/close"), or none.
  GameObject* FindChild(std::string_view path) const;
  // The component of class T on the descendant at a child path, or none.
  template <class T>
  T* FindChildComponent(std::string_view path) const {
    GameObject* node = FindChild(path);
    return node ? node->GetComponent<T>() : nullptr;
  }
  // As FindChildComponent, for a part the object cannot do without: a missing one is logged
  // as an error that names this object, the path and the class.
  template <class T>
  T* RequireChildComponent(std::string_view path) const {
    T* part = FindChildComponent<T>(path);
    if (!part) LogMissingPart(path, typeid(T));
    return part;
  }
  // Delivers a named message with one text to every enabled component that handles it;
  // false (and a logged warning) when none does.
  bool SendMessage(std::string_view method, const std::string& arg);
  // A deep copy of this object and its subtree under `parent` (the active scene's root when
  // none); components are copied with their fields.
  GameObject* Clone(Transform* parent) const;

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend void DestroyImmediate(GameObject*);
  friend void DontDestroyOnLoad(GameObject*);
  GameObject(std::string name, Scene* scene);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  bool isTemplate() const;
  void LogMissingPart(std::string_view path, const std::type_info& type) const;
  Component* ReplaceTransform(std::unique_ptr<Component> t);
  // Moves this object under a new parent (or to its scene's roots); ownership moves along.
  void Reparent(GameObject* newParent, Scene* newScene, int index = -1);
  std::unique_ptr<GameObject> DetachFromOwner();
  void UpdateActiveInHierarchy();
  void SetScene(Scene* scene);
  // Runs the destroy hooks of the subtree (children first is not required; parents first).
  void RunDestroyHooks();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// Engine-wide object operations, under their usual names.
void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* c, float delaySeconds = 0);
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* c);
void DontDestroyOnLoad(GameObject* obj);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace platform
