/*
 * Turns JSON text into game objects, strictly: a wrong type or an unknown key throws a PrefabError
 * that names the file and the place. ReadPrefab and ReadScene parse the text and hand each node to
 * BuildNode, which creates the object, applies its fields, node keys and components, then recurses
 * into its children. Components and extra node keys are looked up in two registries that must be
 * filled before any tree using them is read. Each JSON object is read through a FieldReader, which
 * remembers the keys asked for so that Finish can reject the rest.
 */
#include "platform/engine/Prefab.h"

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/text/HexColor.h"

namespace platform {

using nlohmann::json;

// ---- FieldReader ----------------------------------------------------------------------------

FieldReader::FieldReader(const json& object, std::string context)
    : obj_(object), context_(std::move(context)) {
  if (!obj_.is_object()) throw PrefabError(context_ + ": expected an object");
}

// Throws on every call, and the Read methods depend on that: they use the value straight after a
// failed check without returning first.
void FieldReader::Fail(std::string_view key, std::string_view what) const {
  throw PrefabError(context_ + ": field \"" + std::string(key) + "\" " + std::string(what));
}

void FieldReader::FailNotOneOf(std::string_view key,
                               const std::vector<std::string_view>& names) const {
  std::string all;
  // Appends the separator and then the name in one expression, with no separator before the first:
  // "Left, Right".
  for (std::string_view name : names) (all += all.empty() ? "" : ", ") += name;
  Fail(key, "must be one of " + all);
}

// Does not mark the key as read, so a key that is only tested here is still refused by Finish.
bool FieldReader::Has(std::string_view key) const {
  return obj_.contains(key);
}

// The Read methods all fetch through here, which is what records a key as known. A missing key
// gives nullptr; a key holding JSON null gives a valid pointer, so the type checks then reject it.
const json* FieldReader::Raw(std::string_view key) {
  auto it = obj_.find(key);
  if (it == obj_.end()) return nullptr;
  read_.emplace_back(key);
  return &*it;
}

namespace {
// Shared by the int, float and double readers. An absent key returns false and leaves `out` alone,
// so a component's default stays in force.
template <class T>
bool ReadNumber(FieldReader& r, std::string_view key, T& out) {
  const json* v = r.Raw(key);
  if (!v) return false;
  if (!v->is_number()) r.Fail(key, "must be a number");
  if constexpr (std::is_integral_v<T>) {
    // The parser keeps 3.0 as a floating-point number, so an int field accepts 3 but not 3.0 or
    // 3.5.
    if (!v->is_number_integer()) r.Fail(key, "must be a whole number");
  }
  out = v->get<T>();
  return true;
}

// Both bounds are inclusive, and callers index the result without checking because a wrong length
// has already thrown.
std::vector<float> NumberArray(FieldReader& r, std::string_view key, const json& v, size_t min,
                               size_t max) {
  if (!v.is_array() || v.size() < min || v.size() > max)
    r.Fail(key,
           "must be an array of " + std::to_string(min) + "-" + std::to_string(max) + " numbers");
  std::vector<float> out;
  for (auto& e : v) {
    if (!e.is_number()) r.Fail(key, "must hold numbers only");
    out.push_back(e.get<float>());
  }
  return out;
}
}  // namespace

bool FieldReader::Read(std::string_view key, bool& out) {
  const json* v = Raw(key);
  if (!v) return false;
  if (!v->is_boolean()) Fail(key, "must be true or false");
  out = v->get<bool>();
  return true;
}
bool FieldReader::Read(std::string_view key, int& out) {
  return ReadNumber(*this, key, out);
}
bool FieldReader::Read(std::string_view key, float& out) {
  return ReadNumber(*this, key, out);
}
bool FieldReader::Read(std::string_view key, double& out) {
  return ReadNumber(*this, key, out);
}

bool FieldReader::Read(std::string_view key, std::string& out) {
  const json* v = Raw(key);
  if (!v) return false;
  if (!v->is_string()) Fail(key, "must be a text");
  out = v->get<std::string>();
  return true;
}

bool FieldReader::Read(std::string_view key, Vector2& out) {
  const json* v = Raw(key);
  if (!v) return false;
  auto a = NumberArray(*this, key, *v, 2, 2);
  out = {a[0], a[1]};
  return true;
}

bool FieldReader::Read(std::string_view key, Vector3& out) {
  const json* v = Raw(key);
  if (!v) return false;
  auto a = NumberArray(*this, key, *v, 2, 3);
  // Two numbers are enough for a flat position: [4, 5] gives (4, 5, 0).
  out = {a[0], a[1], a.size() > 2 ? a[2] : 0.f};
  return true;
}

bool FieldReader::Read(std::string_view key, Color& out) {
  const json* v = Raw(key);
  if (!v) return false;
  // A colour is either a hex text or an array of 3 or 4 numbers; [1, 0, 0] gets alpha 1.
  if (v->is_string()) {
    const std::optional<std::array<float, 4>> rgba = ParseHexColor(v->get<std::string>());
    if (!rgba) Fail(key, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = {(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
    return true;
  }
  auto a = NumberArray(*this, key, *v, 3, 4);
  out = {a[0], a[1], a[2], a.size() > 3 ? a[3] : 1.f};
  return true;
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& out) {
  const json* v = Raw(key);
  if (!v) return false;
  if (!v->is_array()) Fail(key, "must be an array of texts");
  // The list replaces what `out` held; it is not appended to it.
  out.clear();
  for (auto& e : *v) {
    if (!e.is_string()) Fail(key, "must hold texts only");
    out.push_back(e.get<std::string>());
  }
  return true;
}

bool FieldReader::Read(std::string_view key, std::vector<float>& out) {
  const json* v = Raw(key);
  if (!v) return false;
  // Accepts any length, the empty array included.
  out = NumberArray(*this, key, *v, 0, SIZE_MAX);
  return true;
}

bool FieldReader::Read(std::string_view key, std::vector<int>& out) {
  const json* v = Raw(key);
  if (!v) return false;
  if (!v->is_array()) Fail(key, "must be an array of whole numbers");
  out.clear();
  for (auto& e : *v) {
    if (!e.is_number_integer()) Fail(key, "must hold whole numbers only");
    out.push_back(e.get<int>());
  }
  return true;
}

// Call this after the last read, since any key not fetched by then counts as unknown. This is how
// a misspelt "durration" gets reported instead of silently leaving the default.
void FieldReader::Finish() const {
  for (auto& [k, v] : obj_.items()) {
    if (std::find(read_.begin(), read_.end(), k) == read_.end())
      throw PrefabError(context_ + ": unknown field \"" + k + "\"");
  }
}

// ---- Registry -------------------------------------------------------------------------------

namespace {
struct Entry {
  ComponentRegistry::AddFn add;
  ComponentRegistry::FieldsFn fields;
};
// A local static is ready whenever the first registration comes. std::less<> lets find take a
// string_view without building a string.
std::map<std::string, Entry, std::less<>>& Types() {
  static std::map<std::string, Entry, std::less<>> types;
  return types;
}
std::map<std::string, ComponentRegistry::NodeKeyFn, std::less<>>& NodeKeys() {
  static std::map<std::string, ComponentRegistry::NodeKeyFn, std::less<>> keys;
  return keys;
}
}  // namespace

void ComponentRegistry::Add(std::string name, AddFn add, FieldsFn fields) {
  // Registering a name again replaces the earlier entry.
  Types()[std::move(name)] = {add, std::move(fields)};
}

bool ComponentRegistry::Has(std::string_view typeName) {
  return Types().find(typeName) != Types().end();
}

Component* ComponentRegistry::Create(GameObject& obj, std::string_view typeName,
                                     FieldReader& fields) {
  auto it = Types().find(typeName);
  if (it == Types().end())
    throw PrefabError(fields.context() + ": unknown component type \"" + std::string(typeName) +
                      "\"");
  // The component joins the object before its fields are read, so when a field throws it is
  // already attached and goes only when its object is destroyed.
  Component* c = it->second.add(obj);
  // A type may have no field function; Finish still runs, so such a component accepts no fields of
  // its own.
  if (it->second.fields) it->second.fields(*c, fields);
  fields.Finish();
  return c;
}

void ComponentRegistry::RegisterNodeKey(std::string key, NodeKeyFn fn) {
  NodeKeys()[std::move(key)] = fn;
}

ComponentRegistry::NodeKeyFn ComponentRegistry::FindNodeKey(std::string_view key) {
  auto it = NodeKeys().find(key);
  return it == NodeKeys().end() ? nullptr : it->second;
}

// ---- Reading trees --------------------------------------------------------------------------

GameObject* BuildNode(const json& node, Transform* parent, Scene* scene, const std::string& file) {
  // Checked before node.value below, which throws the JSON library's own error on anything but an
  // object.
  if (!node.is_object()) throw PrefabError(file + ": a node must be an object");
  std::string name = node.value("name", std::string("GameObject"));
  std::string where = file + ": " + name;
  FieldReader r(node, where);
  // The name was taken from the node directly, so it is marked as read here for Finish.
  r.Raw("name");
  GameObject* obj;
  // Only a root is placed in `scene` directly; a child goes under its parent.
  if (parent) {
    obj = GameObject::Create(name, parent);
  } else {
    obj = GameObject::CreateInScene(name, scene);
  }
  bool active = true;
  if (r.Read("active", active)) obj->SetActive(active);
  int layer = 0;
  if (r.Read("layer", layer)) obj->SetLayer(layer);
  std::string tag;
  if (r.Read("tag", tag)) obj->SetTag(tag);
  if (const json* t = r.Raw("transform")) {
    FieldReader tr(*t, where + " transform");
    // One variable serves all three fields because Read writes it only when it returns true.
    Vector3 v;
    if (tr.Read("pos", v)) obj->transform()->SetLocalPosition(v);
    if (tr.Read("euler", v)) obj->transform()->SetLocalEulerAngles(v);
    if (tr.Read("scale", v)) obj->transform()->SetLocalScale(v);
    tr.Finish();
  }
  // Registered node keys run before the components are added, so their functions cannot count on
  // any component listed in the node.
  for (auto& [key, value] : node.items()) {
    if (auto fn = ComponentRegistry::FindNodeKey(key)) {
      FieldReader kr(value, where + " " + key);
      fn(*obj, kr);
      kr.Finish();
      // Marks the key as known; without it Finish would reject a node key that was just handled.
      r.Raw(key);
    }
  }
  if (const json* comps = r.Raw("components")) {
    if (!comps->is_array()) r.Fail("components", "must be an array");
    for (auto& c : *comps) {
      // The order matters: indexing a const JSON object with a missing key is undefined, so
      // contains comes first.
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw PrefabError(where + ": every component needs a \"type\" text");
      std::string type = c["type"].get<std::string>();
      FieldReader cr(c, where + " " + type);
      cr.Raw("type");
      ComponentRegistry::Create(*obj, type, cr);
    }
  }
  if (const json* kids = r.Raw("children")) {
    if (!kids->is_array()) r.Fail("children", "must be an array");
    // Children are built after the parent's own components, depth first and in file order.
    for (auto& k : *kids) BuildNode(k, obj->transform(), scene, file);
  }
  r.Finish();
  return obj;
}

namespace {
json Parse(std::string_view text, const std::string& file) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Callers then meet a syntax error as the same exception type as a bad field, with the file's
    // name in front.
    throw PrefabError(file + ": " + e.what());
  }
}
}  // namespace

GameObject* ReadPrefab(std::string_view text, const std::string& file) {
  json root = Parse(text, file);
  // Prefabs are built in the engine's template scene, so an engine must be current before this is
  // called.
  Scene* holder = Engine::Current()->templateScene();
  try {
    return BuildNode(root, nullptr, holder, file);
  } catch (...) {
    // Drop what was built of a broken template.
    auto& roots = holder->roots();
    if (!roots.empty() && roots.back()->name() == root.value("name", std::string("GameObject")))
      DestroyImmediate(roots.back().get());
    // Rethrows the original error once the cleanup is done.
    throw;
  }
}

// The caller owns the scene. If a node throws, the unique_ptr frees the partly built scene, so no
// cleanup like ReadPrefab's is needed.
std::unique_ptr<Scene> ReadScene(std::string_view text, const std::string& file) {
  json root = Parse(text, file);
  if (!root.is_object()) throw PrefabError(file + ": a scene must be an object");
  auto scene = std::make_unique<Scene>(root.value("name", std::string("Scene")));
  // Has to be set before the first BuildNode call, which already adds components.
  scene->templateHolder_ = true;  // staged: no hook runs until it is activated
  // A scene without "objects" is valid and comes out empty.
  if (auto it = root.find("objects"); it != root.end()) {
    if (!it->is_array()) throw PrefabError(file + ": \"objects\" must be an array");
    for (auto& node : *it) BuildNode(node, nullptr, scene.get(), file);
  }
  for (auto& [k, v] : root.items())
    if (k != "name" && k != "objects")
      throw PrefabError(file + ": unknown scene key \"" + k + "\"");
  return scene;
}

}  // namespace platform
