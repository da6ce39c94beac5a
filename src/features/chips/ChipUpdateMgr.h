// Watches the treasure bowl for due categories: once a second it hands every shown row its
// days-left text and, when a category's time is up, asks the server for the renewed data
// (at most once per category in a run).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/GameObject.h"

namespace game {

class ChipUpdateMgr final : public MonoSingleton<ChipUpdateMgr> {
 public:
  using Updater = std::function<void(const std::string& days)>;

  ChipUpdateMgr() = default;
  ChipUpdateMgr(const ChipUpdateMgr& o) : MonoSingleton<ChipUpdateMgr>(o) {}

  // Makes the "ChipUpdateMgr" object (kept across scene loads) unless one exists.
  static void InitObj();
  // Starts the per-frame check.
  static void Init();

  void CheckData();
  void RefreshData();
  static void GetChipServerData(bool ts);
  void AddUpdateFunList(Updater updater) { updateFun.push_back(std::move(updater)); }
  void ClearUpdateFunList() { updateFun.clear(); }
  size_t UpdateFunCount() const { return updateFun.size(); }

  platform::Ref<platform::GameObject> chipView;
  float time = 0;
  bool updateDaily = false;
  std::map<std::string, bool> updateOverDays;

 protected:
  void Update() override;

 private:
  bool running_ = false;
  std::vector<Updater> updateFun;
};

// "{n}天" with n the days left rounded up.
std::string ChipDaysText(int32_t restTime);

}  // namespace game
