/*
 * Turns a kind and a path into a cached object. A load normalises the path, looks in the current
 * engine's store, then probes the root folders for a file with one of the kind's extensions and
 * runs that kind's loader on it. Prefab templates branch off to their own map and to ReadPrefab.
 * The loader table is shared by the whole process while the caches belong to one engine, so
 * loading without an engine gives null.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::Loader loader;
};

// Built on first use, so a loader registered during static initialisation still finds a
// constructed table.
std::map<std::type_index, LoaderEntry>& Loaders() {
  static std::map<std::type_index, LoaderEntry> loaders = [] {
    std::map<std::type_index, LoaderEntry> m;
    m.emplace(std::type_index(typeid(TextAsset)),
              LoaderEntry{{".txt", ".json", ".bytes", ".csv", ".xml"},
                          [](const std::string& file, const std::string& path) {
                            std::string text;
                            if (!ReadFileText(file, text)) return std::unique_ptr<Object>();
                            return std::unique_ptr<Object>(new TextAsset(path, std::move(text)));
                          }});
    // The null loader is never called: LoadObject sends GameObject to LoadTemplate first. The
    // entry is here for its extension, which FindFile and LoadAllObjects need.
    m.emplace(std::type_index(typeid(GameObject)), LoaderEntry{{".json"}, nullptr});
    return m;
  }();
  return loaders;
}

// Gives the spellings of one path a single cache key: "/UI\Shop" and "UI/Shop" both become
// "UI/Shop".
std::string Normalise(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  while (!p.empty() && p.front() == '/') p.erase(0, 1);
  return p;
}

// A failed read or parse stores nothing, so the next load tries the file again. An entry whose Ref
// tests false counts as absent and is replaced by a newly built template.
GameObject* LoadTemplate(ResourceStore& store, const std::string& path, const std::string& file) {
  if (auto it = store.templates.find(path); it != store.templates.end() && it->second)
    return it->second.get();
  std::string text;
  if (!ReadFileText(file, text)) {
    Debug::LogError("cannot read " + file);
    return nullptr;
  }
  try {
    GameObject* t = ReadPrefab(text, path);
    store.templates[path] = Ref<GameObject>(t);
    return t;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("prefab error: ") + e.what());
    return nullptr;
  }
}

}  // namespace

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty text and true;
// when the file cannot be opened, `out` is left alone.
bool ReadFileText(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string Resources::root() {
  return Application::dataPath() + "/Resources";
}

std::vector<std::string> Resources::roots() {
  std::vector<std::string> out;
  std::string gen = Application::generatedDataPath();
  std::error_code ec;
  // Listed first, so a generated file wins over one with the same path under root().
  if (!gen.empty() && fs::is_directory(gen + "/Resources", ec)) out.push_back(gen + "/Resources");
  out.push_back(root());
  return out;
}

// Replaces an earlier entry for the same type. Paths already cached as loaded or missing keep that
// result until UnloadAll.
void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader) {
  Loaders()[type] = {std::move(extensions), std::move(loader)};
}

// The store owns the objects in `loaded`, so pointers handed out by Load dangle after this.
// Templates are held only by Ref and have to be destroyed explicitly before their map is cleared.
void Resources::UnloadAll() {
  auto* e = Engine::Current();
  if (!e) return;
  auto& store = e->resources();
  store.loaded.clear();
  store.missing.clear();
  for (auto& [path, ref] : store.templates)
    if (ref) DestroyImmediate(ref.get());
  store.templates.clear();
}

std::string Resources::FindFile(std::type_index type, std::string_view path) {
  auto it = Loaders().find(type);
  if (it == Loaders().end()) return {};
  // Folder order outranks extension order: "a.xml" in the first root is chosen before "a.txt" in
  // the second.
  for (auto& r : roots()) {
    std::string base = r + "/" + Normalise(path);
    for (auto& ext : it->second.extensions) {
      std::error_code ec;
      if (fs::is_regular_file(base + ext, ec)) return base + ext;
    }
  }
  return {};
}

Object* Resources::LoadObject(std::type_index type, std::string_view rawPath) {
  auto* engine = Engine::Current();
  if (!engine) return nullptr;
  auto& store = engine->resources();
  std::string path = Normalise(rawPath);
  auto key = std::make_pair(type, path);
  if (type == std::type_index(typeid(GameObject))) {
    if (auto it = store.templates.find(path); it != store.templates.end() && it->second)
      return it->second.get();
  } else if (auto it = store.loaded.find(key); it != store.loaded.end()) {
    return it->second.get();
  }
  // Remembers failed searches, so asking again for an absent path does not touch the disk. A file
  // added later is seen only after UnloadAll.
  if (store.missing.count(key)) return nullptr;
  std::string file = FindFile(type, path);
  if (file.empty()) {
    store.missing[key] = true;
    return nullptr;
  }
  if (type == std::type_index(typeid(GameObject))) return LoadTemplate(store, path, file);
  // Cannot throw here, since FindFile returns a file only for a type that has an entry.
  auto& entry = Loaders().at(type);
  std::unique_ptr<Object> obj;
  try {
    obj = entry.loader(file, path);
  } catch (const std::exception& e) {
    Debug::LogError("cannot load " + file + ": " + e.what());
  }
  // A loader that threw or returned null leaves no cache entry, so the next load runs it again.
  if (!obj) return nullptr;
  Object* raw = obj.get();
  store.loaded[key] = std::move(obj);
  return raw;
}

std::vector<Object*> Resources::LoadAllObjects(std::type_index type, std::string_view rawPath) {
  std::vector<Object*> out;
  auto it = Loaders().find(type);
  if (it == Loaders().end()) return out;
  std::string folder = Normalise(rawPath);
  std::vector<std::string> names;
  for (auto& r : roots()) {
    std::string dir = r + "/" + folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file()) continue;
      auto ext = entry.path().extension().string();
      auto& exts = it->second.extensions;
      if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
      names.push_back(entry.path().stem().string());
    }
  }
  // One name can turn up in both roots or under two extensions. Sorting puts equal names side by
  // side for `unique`, so b, a, a becomes a, b, and LoadObject then picks the file for each.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (auto& n : names)
    if (Object* o = LoadObject(type, folder.empty() ? n : folder + "/" + n)) out.push_back(o);
  return out;
}

}  // namespace platform
