// Resources loaded by path from assets/Resources ("UI/MIDDLE_UI/GetRewardView" names
// assets/Resources/UI/MIDDLE_UI/GetRewardView.json). A loaded resource is kept for the run.
// Text assets and prefab templates are built in; later layers register loaders for their own
// kinds (sprites, sound clips) with `RegisterLoader`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Object.h"

namespace platform {

class GameObject;

// The text of a file (tables, configuration, any .txt/.json/.bytes).
class TextAsset : public Object {
 public:
  TextAsset(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string text_;
};

class Resources {
 public:
  // assets/Resources of the running engine.
  static std::string root();
  // The folders searched, in order: the build's generated Resources (when there is one), then
  // root().
  static std::vector<std::string> roots();
  // The resource of kind T at `path` (no extension), or none. Errors while reading a file are
  // logged; they never throw.
  template <class T>
  static T* Load(std::string_view path) {
    return static_cast<T*>(LoadObject(typeid(T), path));
  }
  // Every resource of kind T in the folder `path` (not its subfolders), by file name.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view path) {
    std::vector<T*> out;
    for (Object* o : LoadAllObjects(typeid(T), path)) out.push_back(static_cast<T*>(o));
    return out;
  }
  // The file that holds the resource of kind T at `path`, or empty.
  template <class T>
  static std::string FileOf(std::string_view path) {
    return FindFile(typeid(T), path);
  }

  using Loader = std::function<std::unique_ptr<Object>(const std::string& file,
                                                       const std::string& resourcePath)>;
  // `extensions` with their dots (".png"), tried in order.
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                             Loader loader);
  // Forgets every loaded resource (templates included); objects made from them stay.
  static void UnloadAll();

 private:
  static Object* LoadObject(std::type_index type, std::string_view path);
  static std::vector<Object*> LoadAllObjects(std::type_index type, std::string_view path);
  static std::string FindFile(std::type_index type, std::string_view path);
};

// Per-engine cache behind Resources.
class ResourceStore {
 public:
  std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> loaded;
  std::map<std::string, Ref<GameObject>> templates;
  std::map<std::pair<std::type_index, std::string>, bool> missing;
};

// Reads a whole file; false when it cannot be read.
bool ReadFileText(const std::string& file, std::string& out);

}  // namespace platform
