// Binding declarations: a view or controller class says which view path it belongs to, and
// the start-up scan hands every declaration to the view binding registry.
//
// A class declares its binding once, next to its definition:
//
//   static const game::BindResourceRegistration<GameView> kBind{"UI/MIDDLE_UI/GameView",
//                                                               game::BindSlot::View};
//
// (the view class's slot before its controller's). The declarations are collected in
// registration order; `InitCustomAttributes::Init` — run in the start-up INIT phase — passes
// each one, with its class, to the binder that the view binding layer installed with
// `SetBinder`. A class that declares two bindings is reported twice.
//
// Registrations run during static initialisation. A declaration in a file of a static library
// only counts if that file is linked in, so declare it in the file that defines the class's
// methods (which the program needs anyway), or register from code with
// `BindResourceTable::Register<C>(path, slot)` before the start-up runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/LifeCycleInterfaces.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeName.h"

namespace game {

// The slot a class takes on its view object: the view class is attached before its controller.
enum class BindSlot : int32_t { View = 0, Controller = 1 };

struct BindResource {
  std::string Path;      // the view's resource path
  int32_t Priority = 0;  // the class's BindSlot: 0 on view classes, 1 on controller classes
};

// The class of a declaration: its type, its short name, and how to attach a new instance of
// it to a view object (none for a class that is not a scene component).
struct BindClass {
  const std::type_info* type = nullptr;
  std::string name;
  platform::Component* (*addTo)(platform::GameObject& obj) = nullptr;

  template <class C>
  static BindClass Of() {
    BindClass c{&typeid(C), platform::TypeName<C>(), nullptr};
    if constexpr (std::is_base_of_v<platform::Component, C> && std::is_default_constructible_v<C>)
      c.addTo = [](platform::GameObject& obj) -> platform::Component* {
        return obj.AddComponent<C>();
      };
    return c;
  }
};

class BindResourceTable {
 public:
  struct Entry {
    BindResource declaration;
    BindClass cls;
  };

  template <class C>
  static void Register(std::string path, BindSlot slot) {
    Add({BindResource{std::move(path), static_cast<int32_t>(slot)}, BindClass::Of<C>()});
  }
  // An entry equal to one already there (same path, priority and class) is not added twice.
  static void Add(Entry entry);
  // Every declaration, in registration order.
  static const std::vector<Entry>& Entries();
  // Forgets every declaration (tests).
  static void Clear();
};

template <class C>
struct BindResourceRegistration {
  BindResourceRegistration(std::string path, BindSlot slot) {
    BindResourceTable::Register<C>(std::move(path), slot);
  }
};

// The start-up scan of binding declarations; a member of the start-up list.
class InitCustomAttributes : public IInit {
 public:
  using Binder = std::function<void(const BindResource& declaration, const BindClass& cls)>;

  // Puts a scan in its slot (step 6) of the start-up list.
  static void RegisterStartupStep();
  // Installed by the view binding layer; until then the scan reports to no one.
  static void SetBinder(Binder binder);
  // Calls the binder with every declaration.
  void Init() override;
  // Calls `callback` with every declaration, in registration order.
  static void InitData(const Binder& callback);
};

}  // namespace game
