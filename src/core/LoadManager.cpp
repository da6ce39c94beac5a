/*
 * Loads from the built-in store through the engine's resource calls, and reads configuration files
 * in a coroutine. Templates and typed resources are returned within the call, with a miss coming
 * back as null or nullopt. Configuration text arrives through a callback instead, from a coroutine
 * hosted by the frame hook object.
 */
#include "core/LoadManager.h"

#include "core/FrameHooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace game {

namespace {

// A "file://" address names the same file as its path.
std::string FileOf(const std::string& path) {
  constexpr std::string_view kScheme = "file://";
  return path.starts_with(kScheme) ? path.substr(kScheme.size()) : path;
}

// Both parameters are taken by value because the coroutine outlives the LoadConfig call that
// starts it.
platform::Routine ReadConfig(std::string path, ConfigCompletion completion) {
  co_await platform::NextFrame{};
  std::string text;
  if (!platform::ReadFileText(FileOf(path), text)) {
    platform::Debug::LogError("加载配置错误，路径为：" + path);
    co_return;
  }
  if (completion) completion(text);
}

}  // namespace

platform::GameObject* ResourceLoader::LoadTemplate(std::string_view path) {
  return platform::Resources::Load<platform::GameObject>(path);
}

platform::GameObject* ResourceLoader::LoadTemplateAndInstantiate(std::string_view path,
                                                                 platform::Transform* parent) {
  platform::GameObject* t = LoadTemplate(path);
  return t ? platform::Instantiate(t, parent) : nullptr;
}

void ResourceLoader::LoadConfig(std::string path, ConfigCompletion completion) {
  // Loaders are not scene components: the process-wide frame hook object hosts the read.
  FrameHookRuntime::Inst()->StartCoroutine(ReadConfig(std::move(path), std::move(completion)));
}

platform::Object* ResourceLoader::LoadObject(std::string_view path, const ResourceKind& kind) {
  platform::Object* o = kind.loadOne(path);
  if (!o) platform::Debug::LogError("未找到对应路径：" + std::string(path));
  return o;
}

std::optional<std::vector<platform::Object*>> ResourceLoader::LoadAllObjects(
    std::string_view path, const ResourceKind& kind) {
  auto all = kind.loadAll(path);
  // ILoad::LoadAll passes the nullopt through, so a list that is present has at least one element.
  if (all.empty()) {
    platform::Debug::LogError("当前路径下未找到对应资源，路径：" + std::string(path));
    return std::nullopt;
  }
  return all;
}

}  // namespace game
