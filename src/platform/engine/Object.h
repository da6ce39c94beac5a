// Base of everything that lives in the scene (objects, components, assets) and the weak
// reference `Ref<T>` that reads as none once its target has been destroyed.
#pragma once

#include <memory>

namespace platform {

class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  // A copy is a new object with its own identity.
  Object(const Object&) : life_(std::make_shared<Life>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  // False once the object has been destroyed (or is being torn down).
  bool IsAlive() const { return life_->alive; }

 protected:
  struct Life {
    bool alive = true;
  };
  void MarkDead() { life_->alive = false; }

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<Life> life_;
};

// A weak handle to a scene object or component. It compares equal to nullptr, and tests
// false, as soon as its target has been destroyed — the way game code expects a destroyed
// object to "be none".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? static_cast<const Object*>(p)->life_ : nullptr) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Object::Life> life_;
};

}  // namespace platform
