// Prefabs and scenes are data: JSON node trees
//   { "name", "active", "layer", "tag", "transform": { "pos", "euler", "scale" },
//     "components": [ { "type": "Image", <fields> } ], "children": [ … ] }
// read into scene objects. Components are made by type name from a registry, each with the
// fields it reads; an unknown type, field or node key is an error that names the file.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

class Component;
class GameObject;
class Scene;
class Transform;

class PrefabError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the members of one JSON object into typed fields and remembers which it read, so
// members nobody reads are reported. Each `Read` returns whether the member was present;
// a member of the wrong type is an error.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& object, std::string context);
  const std::string& context() const { return context_; }

  bool Read(std::string_view key, bool& out);
  bool Read(std::string_view key, int& out);
  bool Read(std::string_view key, float& out);
  bool Read(std::string_view key, double& out);
  bool Read(std::string_view key, std::string& out);
  bool Read(std::string_view key, Vector2& out);
  bool Read(std::string_view key, Vector3& out);
  bool Read(std::string_view key, Color& out);  // [r,g,b(,a)] 0-1, or "#RRGGBB(AA)"
  bool Read(std::string_view key, std::vector<std::string>& out);
  bool Read(std::string_view key, std::vector<float>& out);
  bool Read(std::string_view key, std::vector<int>& out);
  // A member holding one of `names` ({{"Left", Align::Left}, …}) into `out`; any other text
  // is an error that lists the names.
  template <class E, size_t N>
  bool ReadEnum(std::string_view key, E& out, const std::pair<const char*, E> (&names)[N]) {
    std::string text;
    if (!Read(key, text)) return false;
    for (const auto& [name, value] : names)
      if (text == name) {
        out = value;
        return true;
      }
    std::vector<std::string_view> all;
    for (const auto& entry : names) all.push_back(entry.first);
    FailNotOneOf(key, all);
  }
  // The member as JSON (marked read), or none; for fields of a shape the reader lacks.
  const nlohmann::json* Raw(std::string_view key);
  bool Has(std::string_view key) const;
  // Throws PrefabError naming the first member that nobody read.
  void Finish() const;
  [[noreturn]] void Fail(std::string_view key, std::string_view what) const;
  [[noreturn]] void FailNotOneOf(std::string_view key,
                                 const std::vector<std::string_view>& names) const;

 private:
  const nlohmann::json& obj_;
  std::string context_;
  std::vector<std::string> read_;
};

class ComponentRegistry {
 public:
  using AddFn = Component* (*)(GameObject&);
  using FieldsFn = std::function<void(Component&, FieldReader&)>;

  // Registers a component type under a name; `fields` reads its prefab fields.
  template <class T>
  static void Register(std::string typeName, void (*fields)(T&, FieldReader&) = nullptr) {
    FieldsFn read;
    if (fields) read = [fields](Component& c, FieldReader& r) { fields(static_cast<T&>(c), r); };
    Add(
        std::move(typeName), [](GameObject& g) -> Component* { return AddAs<T>(g); },
        std::move(read));
  }
  static bool Has(std::string_view typeName);
  // Adds a registered component to an object and reads its fields; throws PrefabError.
  static Component* Create(GameObject& obj, std::string_view typeName, FieldReader& fields);

  // Node keys besides the built-in ones (for instance "rect", read by the UI layer).
  using NodeKeyFn = void (*)(GameObject&, FieldReader&);
  static void RegisterNodeKey(std::string key, NodeKeyFn fn);

 private:
  template <class T>
  static Component* AddAs(GameObject& g);
  static void Add(std::string name, AddFn add, FieldsFn fields);
  friend GameObject* BuildNode(const nlohmann::json&, Transform*, Scene*, const std::string&);
  static NodeKeyFn FindNodeKey(std::string_view key);
};

// Builds the tree of one node (and its children) under `parent`, or at the root of `scene`.
GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Scene* scene,
                      const std::string& file);
// Parses prefab text into a template (inactive, hooks not run) held by the engine.
GameObject* ReadPrefab(std::string_view text, const std::string& file);
// Reads a scene file { "name", "objects": [nodes] } into a staging scene whose hooks have not
// run yet.
std::unique_ptr<Scene> ReadScene(std::string_view text, const std::string& file);

}  // namespace platform

#include "platform/engine/GameObject.h"

template <class T>
platform::Component* platform::ComponentRegistry::AddAs(GameObject& g) {
  return g.AddComponent<T>();
}
