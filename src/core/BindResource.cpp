#include "core/BindResource.h"

#include "core/LifeCycle.h"

namespace game {

namespace {
std::vector<BindResourceTable::Entry>& Table() {
  static std::vector<BindResourceTable::Entry> entries;
  return entries;
}
InitCustomAttributes::Binder& TheBinder() {
  static InitCustomAttributes::Binder binder;
  return binder;
}
}  // namespace

void BindResourceTable::Add(Entry entry) {
  // A declaration made again (a registration run twice) is the same declaration.
  for (const Entry& e : Table())
    if (e.declaration.Path == entry.declaration.Path &&
        e.declaration.Priority == entry.declaration.Priority && e.cls.type == entry.cls.type)
      return;
  Table().push_back(std::move(entry));
}

const std::vector<BindResourceTable::Entry>& BindResourceTable::Entries() {
  return Table();
}

void BindResourceTable::Clear() {
  Table().clear();
}

void InitCustomAttributes::RegisterStartupStep() {
  LifeCycleAddConfig::Register(StartupStep::InitCustomAttributes, [] {
    static InitCustomAttributes scan;  // holds no state: one serves every start-up
    return AsLifeObject(&scan);
  });
}

void InitCustomAttributes::SetBinder(Binder binder) {
  TheBinder() = std::move(binder);
}

void InitCustomAttributes::Init() {
  if (TheBinder()) InitData(TheBinder());
}

void InitCustomAttributes::InitData(const Binder& callback) {
  // By index: a binder that registers further declarations reaches them in the same scan.
  auto& entries = Table();
  for (size_t i = 0; i < entries.size(); ++i) {
    BindResourceTable::Entry e = entries[i];  // a copy: the table may grow meanwhile
    callback(e.declaration, e.cls);
  }
}

}  // namespace game
