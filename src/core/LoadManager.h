// Access to the game's stored resources: templates, texts, textures, atlases and clips by
// resource path (relative to the built-in store, without extension), copies of templates,
// and the asynchronous read of plain configuration files.
//
//   LoadManager      the front every other subsystem calls; forwards to its loader
//   ILoad            what a loader offers
//   ResourceLoader   the built-in store (the one in use)
//   ABLoader         downloadable bundles: not available, every call throws
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace game {

// Where a resource can come from. No loader operation takes it yet.
enum class ResLoadLocation { Resource = 0, Streaming = 1, Persistent = 2, Catch = 3 };

// Called with the text of a configuration file once it has been read.
using ConfigCompletion = std::function<void(const std::string& text)>;

// A kind of resource as a loader sees it, so the loader interface needs no templates: its
// type and how the built-in store reads one or a folder of them.
struct ResourceKind {
  std::type_index type;
  platform::Object* (*loadOne)(std::string_view path);
  std::vector<platform::Object*> (*loadAll)(std::string_view folder);

  template <class T>
  static ResourceKind Of() {
    return {typeid(T),
            [](std::string_view p) -> platform::Object* { return platform::Resources::Load<T>(p); },
            [](std::string_view f) {
              std::vector<platform::Object*> out;
              for (T* t : platform::Resources::LoadAll<T>(f)) out.push_back(t);
              return out;
            }};
  }
};

class ILoad {
 public:
  virtual ~ILoad() = default;

  // The template at `path`, or none.
  virtual platform::GameObject* LoadTemplate(std::string_view path) = 0;
  // A copy of that template under `parent` (at the scene root when none); none without it.
  virtual platform::GameObject* LoadTemplateAndInstantiate(std::string_view path,
                                                           platform::Transform* parent) = 0;
  // Reads a plain configuration file (a file path, or a "file://" address) on a later frame
  // and hands its text to `completion`; returns at once.
  virtual void LoadConfig(std::string path, ConfigCompletion completion) = 0;

  // The resource of kind T at `path`, or none.
  template <class T>
  T* Load(std::string_view path) {
    return static_cast<T*>(LoadObject(path, ResourceKind::Of<T>()));
  }
  // Every resource of kind T in the folder `path`; none (not an empty list) when it holds
  // none.
  template <class T>
  std::optional<std::vector<T*>> LoadAll(std::string_view path) {
    auto all = LoadAllObjects(path, ResourceKind::Of<T>());
    if (!all) return std::nullopt;
    std::vector<T*> out;
    out.reserve(all->size());
    for (platform::Object* o : *all) out.push_back(static_cast<T*>(o));
    return out;
  }

 protected:
  virtual platform::Object* LoadObject(std::string_view path, const ResourceKind& kind) = 0;
  virtual std::optional<std::vector<platform::Object*>> LoadAllObjects(
      std::string_view path, const ResourceKind& kind) = 0;
};

class ResourceLoader final : public ILoad {
 public:
  platform::GameObject* LoadTemplate(std::string_view path) override;
  platform::GameObject* LoadTemplateAndInstantiate(std::string_view path,
                                                   platform::Transform* parent) override;
  // Logs "加载配置错误，路径为：" + path when the file cannot be read; the completion is then
  // not called.
  void LoadConfig(std::string path, ConfigCompletion completion) override;

 protected:
  // Logs "未找到对应路径：" + path when there is nothing at the path.
  platform::Object* LoadObject(std::string_view path, const ResourceKind& kind) override;
  // Logs "当前路径下未找到对应资源，路径：" + path when the folder holds nothing of the kind.
  std::optional<std::vector<platform::Object*>> LoadAllObjects(std::string_view path,
                                                               const ResourceKind& kind) override;
};

class NotImplementedError : public std::logic_error {
 public:
  NotImplementedError() : std::logic_error("not implemented") {}
};

// Resource bundles are not part of this build: every operation throws NotImplementedError.
class ABLoader final : public ILoad {
 public:
  platform::GameObject* LoadTemplate(std::string_view) override { throw NotImplementedError(); }
  platform::GameObject* LoadTemplateAndInstantiate(std::string_view,
                                                   platform::Transform*) override {
    throw NotImplementedError();
  }
  void LoadConfig(std::string, ConfigCompletion) override { throw NotImplementedError(); }

 protected:
  platform::Object* LoadObject(std::string_view, const ResourceKind&) override {
    throw NotImplementedError();
  }
  std::optional<std::vector<platform::Object*>> LoadAllObjects(std::string_view,
                                                               const ResourceKind&) override {
    throw NotImplementedError();
  }
};

class LoadManager final : public NormalSingleton<LoadManager> {
 public:
  LoadManager() : _loader(std::make_unique<ResourceLoader>()) {}

  platform::GameObject* LoadTemplate(std::string_view path) { return _loader->LoadTemplate(path); }
  platform::GameObject* LoadTemplateAndInstantiate(std::string_view path,
                                                   platform::Transform* parent = nullptr) {
    return _loader->LoadTemplateAndInstantiate(path, parent);
  }
  void LoadConfig(std::string path, ConfigCompletion completion) {
    _loader->LoadConfig(std::move(path), std::move(completion));
  }
  template <class T>
  T* Load(std::string_view path) {
    return _loader->Load<T>(path);
  }
  template <class T>
  std::optional<std::vector<T*>> LoadAll(std::string_view path) {
    return _loader->LoadAll<T>(path);
  }

 private:
  std::unique_ptr<ILoad> _loader;
};

}  // namespace game
