/*
 * Keeps two process-wide maps: the classes bound to each view path, and the priority of each
 * class. Bind fills both and keeps each path's list in priority order, so GetType can hand the
 * list out as it stands. RegisterViewTable works a step earlier: it adds declarations to
 * BindResourceTable, which reach these maps only when Bind is called for them.
 */
#include "ui/BindUtil.h"

#include <algorithm>

#include "core/ProcessState.h"
#include "platform/engine/Log.h"
#include "ui/SkeletonView.h"
#include "ui/TipView.h"
#include "ui/ViewTable.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { BindUtil::ResetForTests(); });
}  // namespace

namespace {

using ScriptMap = std::map<std::string, std::vector<BindClass>, std::less<>>;

ScriptMap& _resourceAndScriptMap() {
  static ScriptMap map;
  return map;
}
// Keyed by class and not by path: a class bound to several paths has one priority, so it must be
// declared with the same one everywhere.
std::map<std::type_index, int32_t>& _prioritysMap() {
  static std::map<std::type_index, int32_t> map;
  return map;
}

bool IsSkeleton(const BindClass& cls) {
  return *cls.type == typeid(SkeletonView) || *cls.type == typeid(SkeletonController);
}

int32_t Priority(const BindClass& cls) {
  auto it = _prioritysMap().find(std::type_index(*cls.type));
  return it == _prioritysMap().end() ? 0 : it->second;
}

}  // namespace

void BindUtil::Bind(const BindResource& declaration, const BindClass& cls) {
  if (!cls.type) return;
  auto& list = _resourceAndScriptMap()[declaration.Path];
  for (const BindClass& c : list)
    if (*c.type == *cls.type) return;
  // Recorded before the list changes, because the sort below reads the new class's priority from
  // this map.
  _prioritysMap()[std::type_index(*cls.type)] = declaration.Priority;

  // A real class replaces the stand-in of its priority; a stand-in never displaces one.
  auto samePriority = [&](const BindClass& c) { return Priority(c) == declaration.Priority; };
  if (IsSkeleton(cls)) {
    if (std::any_of(list.begin(), list.end(), samePriority)) return;
  } else {
    std::erase_if(list, [&](const BindClass& c) { return IsSkeleton(c) && samePriority(c); });
  }
  list.push_back(cls);
  // Stable, so classes of equal priority keep the order in which they were bound.
  std::stable_sort(list.begin(), list.end(), [](const BindClass& a, const BindClass& b) {
    return Priority(a) < Priority(b);
  });
}

// The pointer leads into the registry itself: a later Bind to the same path may change the list,
// and ResetForTests destroys it.
const std::vector<BindClass>* BindUtil::GetType(std::string_view path) {
  auto& map = _resourceAndScriptMap();
  auto it = map.find(path);
  if (it == map.end() || it->second.empty()) {
    platform::Debug::LogError("当前数据中未包含路径：" + std::string(path));
    return nullptr;
  }
  return &it->second;
}

void BindUtil::RegisterViewTable() {
  // Declared once per declaration table (tests clear the table between cases).
  for (const auto& e : BindResourceTable::Entries())
    if (*e.cls.type == typeid(TipView) && e.declaration.Path == UIPath::TIPVIEW) return;

  // The check above looks for this very entry; without it each call would register the whole table
  // again.
  BindResourceTable::Register<TipView>(UIPath::TIPVIEW, BindSlot::View);
  BindResourceTable::Register<TipViewController>(UIPath::TIPVIEW, BindSlot::Controller);
  for (const ViewTableRow& row : ViewTable()) {
    if (!row.bound || std::string_view(row.path) == UIPath::TIPVIEW) continue;
    BindResourceTable::Register<SkeletonView>(row.path, BindSlot::View);
    BindResourceTable::Register<SkeletonController>(row.path, BindSlot::Controller);
  }
}

const ScriptMap& BindUtil::resourceAndScriptMap() {
  return _resourceAndScriptMap();
}

int32_t BindUtil::PriorityOf(const std::type_info& type) {
  auto it = _prioritysMap().find(std::type_index(type));
  return it == _prioritysMap().end() ? 0 : it->second;
}

void BindUtil::ResetForTests() {
  _resourceAndScriptMap().clear();
  _prioritysMap().clear();
}

}  // namespace game
