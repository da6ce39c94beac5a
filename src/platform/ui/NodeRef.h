// References between the parts of one prefab (a slider's fill, a scroll area's content, a
// toggle's group) and listener lists that belong to one object.
//
// `NodeRef<T>` keeps its target as a path relative to the component's own object ("Fill",
// "Viewport/Content", ".." for the parent), so the copy that Instantiate makes points into its
// own tree, as prefab-internal references do. `UiEvent<Sig>` is a multicast listener list
// that a copy does not inherit: listeners added at run time stay with their object.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace platform {

// The object at a relative path from `from` ("a/b", "..", "../c", "." or "" for itself).
GameObject* ResolveNodePath(const GameObject* from, std::string_view path);
// The relative path from `from` to `to`, or false when they share no root or the path would
// not find `to` again (siblings with the same name).
bool RelativeNodePath(const GameObject* from, const GameObject* to, std::string& path);

template <class T>
class NodeRef {
 public:
  // Targets by path, as read from a prefab; an empty path is no target.
  void SetPath(std::string path) {
    path_ = std::move(path);
    direct_ = nullptr;
    cached_ = nullptr;
    cachedFor_ = nullptr;
  }
  const std::string& path() const { return path_; }

  void Set(const GameObject* owner, T* target) {
    SetPath({});
    if (!target) return;
    std::string p;
    if (owner && RelativeNodePath(owner, ObjectOf(target), p))
      path_ = p.empty() ? "." : p;
    else
      direct_ = target;
  }

  T* Get(const GameObject* owner) const {
    if (direct_) return direct_.get();
    if (path_.empty() || !owner) return nullptr;
    if (cachedFor_ == owner && cached_) return cached_.get();
    cachedFor_ = owner;
    cached_ = nullptr;
    if (GameObject* g = ResolveNodePath(owner, path_)) {
      if constexpr (std::is_same_v<T, GameObject>)
        cached_ = g;
      else
        cached_ = g->GetComponent<T>();
    }
    return cached_.get();
  }

 private:
  static const GameObject* ObjectOf(T* t) {
    if constexpr (std::is_same_v<T, GameObject>)
      return t;
    else
      return t->gameObject();
  }
  std::string path_;
  Ref<T> direct_;
  mutable Ref<T> cached_;
  mutable const GameObject* cachedFor_ = nullptr;
};

template <class Sig>
class UiEvent : public MulticastDelegate<Sig> {
 public:
  using Callback = typename MulticastDelegate<Sig>::Callback;
  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }
  void AddListener(Callback cb) { this->Add(std::move(cb)); }
  void RemoveListener(const Callback& cb) { this->Remove(cb); }
  void RemoveAllListeners() { this->Clear(); }
};

}  // namespace platform
