/*
 * Builds, activates, moves, copies and tears down the tree of scene objects. Each placed object is
 * owned by one pointer, held in its parent's child list or in its scene's root list, and moving or
 * removing it means taking that pointer out. Creating, copying, reparenting and switching an
 * object end in UpdateActiveInHierarchy, which runs the component hooks when the effective state
 * flips. Immediate destruction runs the hooks over the whole subtree first and frees the memory
 * afterwards, while Destroy only queues the work on the engine.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeName.h"

namespace platform {

// The Transform takes slot 0 of components_, and ReplaceTransform and Clone rely on finding it
// there. The new object is inactive and in no owner's list, so the caller must store it before
// activating it.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto t = std::make_unique<Transform>();
  t->cloner_ = &Component::CloneAs<Transform>;
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, so a component never outlives the object it reads.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto* engine = Engine::Current();
  // A child takes its parent's scene. Without a parent, the current engine and its active scene
  // must exist, because both are dereferenced.
  Scene* scene = parent ? parent->gameObject()->scene_ : engine->activeScene();
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name), scene));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent->gameObject();
    parent->gameObject()->children_.push_back(std::move(obj));
  } else {
    scene->roots_.push_back(std::move(obj));
  }
  // Activation comes last because it reads parent_ and may run hooks, which can then already find
  // the object in its owner's list.
  raw->UpdateActiveInHierarchy();
  return raw;
}

GameObject* GameObject::CreateInScene(std::string name, Scene* scene) {
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name), scene));
  GameObject* raw = obj.get();
  scene->roots_.push_back(std::move(obj));
  raw->UpdateActiveInHierarchy();
  return raw;
}

namespace {
// Depth first, the object before its children. An inactive object hides its whole subtree from the
// search.
GameObject* FindByName(GameObject* obj, std::string_view name) {
  if (!obj->activeInHierarchy()) return nullptr;
  if (obj->name() == name) return obj;
  for (auto& c : obj->children())
    if (auto* f = FindByName(c.get(), name)) return f;
  return nullptr;
}
}  // namespace

// A plain name matches at any depth, but the first part of a path matches roots only:
// "Canvas/Top/Close" splits at index 6 into the root "Canvas" and the child path "Top/Close".
GameObject* GameObject::Find(std::string_view nameOrPath) {
  auto* engine = Engine::Current();
  if (!engine) return nullptr;
  auto slash = nameOrPath.find('/');
  for (Scene* scene : engine->loadedScenes()) {
    for (auto& root : scene->roots_) {
      if (slash == std::string_view::npos) {
        if (auto* f = FindByName(root.get(), nameOrPath)) return f;
      } else if (root->name() == nameOrPath.substr(0, slash) && root->activeInHierarchy()) {
        // FindChild also returns inactive objects, hence the extra test; when it fails, the search
        // goes on with the next root.
        if (auto* f = root->FindChild(nameOrPath.substr(slash + 1)); f && f->activeInHierarchy())
          return f;
      }
    }
  }
  return nullptr;
}

bool GameObject::isTemplate() const {
  return scene_ && scene_->templateHolder_;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  UpdateActiveInHierarchy();
}

// An object is active when its own flag is set, it is not being destroyed and its parent is
// active; a root needs a scene that is not a template holder. If the result is unchanged the walk
// stops, since the children depend on nothing else above them.
void GameObject::UpdateActiveInHierarchy() {
  bool now = activeSelf_ && !destroyQueued_ &&
             (parent_ ? parent_->activeInHierarchy_ : (scene_ && !scene_->templateHolder_));
  if (now == activeInHierarchy_) return;
  // Stored before the hooks run, so a hook that reads the state or calls SetActive works from the
  // new value.
  activeInHierarchy_ = now;
  if (now) {
    // Indexed, with the size read again on each pass, because a hook may add components and
    // reallocate the vector. The loop ends early if a hook switches the object off.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      c->RunAwake();
      if (activeInHierarchy_) c->RunEnable();
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      c->RunDisable();
      c->StopAllCoroutines();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (activeInHierarchy_) {
    raw->RunAwake();
    raw->RunEnable();
  }
  return raw;
}

// The old Transform is held in a local until the return, so it is freed only after slot 0 and
// transform_ both refer to the new one.
Component* GameObject::ReplaceTransform(std::unique_ptr<Component> t) {
  auto* next = static_cast<Transform*>(t.get());
  next->SetLocalPosition(transform_->localPosition());
  next->SetLocalRotation(transform_->localRotation());
  next->SetLocalScale(transform_->localScale());
  next->gameObject_ = this;
  std::unique_ptr<Component> old = std::move(components_[0]);
  old->RunDestroy();
  components_[0] = std::move(t);
  transform_ = next;
  if (activeInHierarchy_) {
    next->RunAwake();
    next->RunEnable();
  }
  return next;
}

// Walks one name per step: "bg/close" looks for "bg", then for "close" below it. An empty path
// gives the object itself. Only the first sibling with a matching name is followed, with no return
// to later ones of the same name.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part && !c->destroyQueued_) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

void GameObject::LogMissingPart(std::string_view path, const std::type_info& type) const {
  Debug::LogError(name_ + ": no " + ShortTypeName(type) + " at \"" + std::string(path) + "\"");
}

bool GameObject::SendMessage(std::string_view method, const std::string& arg) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isActiveAndEnabled() && c->ReceiveMessage(method, arg)) handled = true;
  }
  if (!handled)
    Debug::LogWarning("SendMessage " + std::string(method) + " has no receiver on " + name_);
  return handled;
}

// The object must be in its owner's list, as the search result is used unchecked. The pointer is
// moved out before the erase, which would otherwise delete the object; a caller that drops the
// result deletes it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const std::unique_ptr<GameObject>& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetScene(scene);
}

// With no newParent the object becomes a root of newScene, which must then be non-null.
void GameObject::Reparent(GameObject* newParent, Scene* newScene, int index) {
  if (newParent == this) return;
  for (auto* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  auto self = DetachFromOwner();
  auto& list = newParent ? newParent->children_ : newScene->roots_;
  // The index counts positions after the detach. Moving the first of three siblings within the
  // same parent leaves two, so index 2 is the end and 3 is clamped to 2.
  if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
  list.insert(list.begin() + index, std::move(self));
  parent_ = newParent;
  // The scene must be set before the state is computed, since a root's activity depends on its
  // scene.
  if (scene_ != newScene) SetScene(newScene);
  UpdateActiveInHierarchy();
}

void GameObject::RunDestroyHooks() {
  // Set before any hook runs, so a hook cannot make the object active again and FindChild on its
  // parent no longer returns it.
  destroyQueued_ = true;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
  activeInHierarchy_ = false;
  MarkDead();
}

GameObject* GameObject::Clone(Transform* parent) const {
  auto* engine = Engine::Current();
  Scene* scene = parent ? parent->gameObject()->scene_ : engine->activeScene();
  // Built detached (so no hook runs on a half-made copy), then attached and activated.
  std::unique_ptr<GameObject> copy(new GameObject(name_, scene));
  copy->tag_ = tag_;
  copy->layer_ = layer_;
  copy->activeSelf_ = activeSelf_;
  // Replaces the Transform made by the constructor, so a subclass such as RectTransform is kept.
  // The component loop below therefore starts at 1.
  if (auto t = transform_->Clone()) {
    auto* nt = static_cast<Transform*>(t.get());
    nt->gameObject_ = copy.get();
    nt->cloner_ = transform_->cloner_;
    copy->components_[0] = std::move(t);
    copy->transform_ = nt;
  }
  for (size_t i = 1; i < components_.size(); ++i) {
    const Component* c = components_[i].get();
    if (c->destroyed_) continue;
    auto cc = c->Clone();
    if (!cc) {
      Debug::LogError("cannot copy component " + ShortTypeName(typeid(*c)) + " of " + name_);
      continue;
    }
    cc->gameObject_ = copy.get();
    cc->cloner_ = c->cloner_;
    copy->components_.push_back(std::move(cc));
  }
  for (auto& ch : children_) {
    if (ch->destroyQueued_) continue;
    // The recursive call attaches the child's copy itself. The new parent is still inactive, so no
    // child hook runs until the final activation of the topmost copy.
    ch->Clone(copy->transform_);
  }
  GameObject* raw = copy.get();
  if (parent) {
    raw->parent_ = parent->gameObject();
    parent->gameObject()->children_.push_back(std::move(copy));
  } else {
    scene->roots_.push_back(std::move(copy));
  }
  raw->UpdateActiveInHierarchy();
  return raw;
}

// ---- Engine-wide operations -----------------------------------------------------------------

void Destroy(GameObject* obj, float delaySeconds) {
  if (obj && !obj->destroyQueued()) Engine::Current()->QueueDestroy(obj, delaySeconds);
}

void Destroy(Component* c, float delaySeconds) {
  if (c) Engine::Current()->QueueDestroy(c, delaySeconds);
}

void DestroyImmediate(GameObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  // Hooks run while the object is still attached, so they can reach its parent and scene. The
  // subtree is freed when self goes out of scope.
  obj->RunDestroyHooks();
  auto self = obj->DetachFromOwner();
}

void DestroyImmediate(Component* c) {
  if (!c || !c->IsAlive()) return;
  GameObject* owner = c->gameObject();
  if (owner && c == owner->transform()) {
    Debug::LogError("a Transform cannot be removed; destroy its object instead");
    return;
  }
  c->RunDestroy();
  if (!owner) return;
  auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(owner->components());
  // Looked up only after RunDestroy, since a hook may have changed the list.
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The topmost ancestor is moved, so passing a grandchild keeps its entire tree.
  GameObject* root = obj;
  while (root->parent()) root = root->parent();
  auto* engine = Engine::Current();
  if (root->scene() == engine->persistentScene()) return;
  root->Reparent(nullptr, engine->persistentScene());
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  return original->Clone(parent);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  GameObject* g = Instantiate(original, parent);
  if (g) {
    // Placed after the copy is activated, so hooks run by that activation see the position copied
    // from the original.
    g->transform()->SetPosition(position);
    g->transform()->SetRotation(rotation);
  }
  return g;
}

}  // namespace platform
