// A dynamic_cast that remembers its answer for each dynamic type, for the walks that test every
// node or component of a tree each frame (layout, drawing): a failed dynamic_cast compares type
// names, a remembered one is a lookup by the type's identity.
//
//   if (auto* fitter = CachedCast<ContentSizeFitter>(component)) …
//
// TypeTable is the lookup underneath: a small open-addressed table from a dynamic type to a
// value, for callers that keep more than a cast per type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

template <class V>
class TypeTable {
 public:
  const V* Find(const std::type_info* type) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(type, mask);; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.type == type) return &s.value;
      if (!s.type) return nullptr;
    }
  }
  void Insert(const std::type_info* type, V value) {
    if (++used_ * 2 > slots_.size()) Grow();
    Place(type, std::move(value));
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    V value{};
  };
  static size_t SlotOf(const std::type_info* t, size_t mask) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >>
                               32) &
           mask;
  }
  void Place(const std::type_info* type, V value) {
    const size_t mask = slots_.size() - 1;
    size_t i = SlotOf(type, mask);
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
    slots_[i] = {type, std::move(value)};
  }
  void Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
    for (Slot& s : old)
      if (s.type) Place(s.type, std::move(s.value));
  }

  std::vector<Slot> slots_ = std::vector<Slot>(32);
  size_t used_ = 0;
};

// dynamic_cast<T*>(p), remembered per dynamic type of *p (per thread) as the offset from *p's
// `From` part to its `T` part, or as "not a T".
template <class T, class From>
T* CachedCast(From* p) {
  static_assert(std::is_polymorphic_v<From>);
  if (!p) return nullptr;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  thread_local TypeTable<std::ptrdiff_t> offsets;
  const std::type_info* type = &typeid(*p);
  if (const std::ptrdiff_t* o = offsets.Find(type))
    return *o == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + *o);
  T* t = dynamic_cast<T*>(p);
  offsets.Insert(type, t ? reinterpret_cast<Byte*>(t) - reinterpret_cast<Byte*>(p) : kNotA);
  return t;
}

}  // namespace platform
