// The view binding registry: for each view path, the behaviour classes attached to its view
// object when it is first made — the view class (priority 0) before the controller class
// (priority 1).
//
// Bindings arrive from the start-up scan of binding declarations (`BindResource.h`). The view
// table's own declarations are registered by `RegisterViewTable`: views whose classes are not
// written yet are bound to `SkeletonView` / `SkeletonController`, so every path of the table
// opens and closes; a real class declared for a path (in any order) takes the skeleton's
// place at its priority.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/BindResource.h"

namespace game {

class BindUtil {
 public:
  // Adds `cls` to the classes of `declaration.Path`, keeping them ordered by priority. The
  // same class bound twice to one path is kept once.
  static void Bind(const BindResource& declaration, const BindClass& cls);
  // The classes of `path` in attach order; none after logging "当前数据中未包含路径：" + path.
  static const std::vector<BindClass>* GetType(std::string_view path);

  // Declares the bindings of the view table in the start-up scan's table (once per table).
  static void RegisterViewTable();

  static const std::map<std::string, std::vector<BindClass>, std::less<>>& resourceAndScriptMap();
  static int32_t PriorityOf(const std::type_info& type);
  // Forgets every binding (tests; the game fills the registry once).
  static void ResetForTests();
};

}  // namespace game
