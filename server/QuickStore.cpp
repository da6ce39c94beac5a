#include "server/QuickStore.h"

#include <vector>

namespace server {
namespace {

// The writes held by the try running on this thread, or none outside a try.
thread_local std::vector<std::function<void(StoreTx&)>>* held = nullptr;

}  // namespace

bool QuickStore::Try(const std::function<void()>& attempt) {
  std::vector<std::function<void(StoreTx&)>> writes;
  held = &writes;
  try {
    attempt();
  } catch (const WouldWait&) {
    held = nullptr;
    return false;
  } catch (...) {
    held = nullptr;
    throw;
  }
  held = nullptr;
  for (auto& work : writes) store_.WriteSoon(std::move(work));
  return true;
}

void QuickStore::Write(const std::function<void(StoreTx&)>& work) {
  if (held) throw WouldWait{};
  store_.Write(work);
}

void QuickStore::WriteSoon(std::function<void(StoreTx&)> work) {
  if (held) {
    held->push_back(std::move(work));
    return;
  }
  store_.WriteSoon(std::move(work));
}

}  // namespace server
