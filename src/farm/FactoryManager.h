// The cattle-factory controller (a scene singleton): it owns the land slots, sets up their
// locks and capacities when the farm scene starts, restores the saved herd onto them, and
// keeps the player record's per-land animal lists in step with the animals in the scene.
//
//   FactoryManager::Inst()->AddAnimal(landId, record, fsm);    // then save
//   FactoryManager::Inst()->RemoveAnimal(landId, record, fsm); // saves
//
// Its lands are the player record's own `gLands` (Global::userData.cUserData), so every
// change is seen by both.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/Singleton.h"
#include "data/records/FarmRecords.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Object.h"
#include "platform/ui/NodeRef.h"

namespace platform {
class FieldReader;
}  // namespace platform

namespace game {

class FSMBase;
class LockItem;

class FactoryManager final : public MonoSingleton<FactoryManager> {
 public:
  // Every land holds at most this many animals, whatever its record's `ani_max` says.
  static constexpr int kLandCapacity = 10;

  using AniFun = platform::Delegate<void()>;

  FactoryManager() { SetReceivesFrameHooks(false); }
  FactoryManager(const FactoryManager& o)
      : MonoSingleton<FactoryManager>(o), selectItems(o.selectItems) {}

  static FactoryManager* Inst() { return MonoSingleton<FactoryManager>::Inst(); }

  // A newly bred animal joins land `ID` (the caller saves afterwards). The record is copied
  // into the land's list and the animal is pointed at that copy, which is returned.
  InitAnimalData& AddAnimal(int ID, const InitAnimalData& d, FSMBase* fsm);
  InitAnimalData& AddAnimalRecord(int ID, const InitAnimalData& d, FSMBase* fsm) {
    return AddAnimal(ID, d, fsm);
  }
  // A collected animal leaves land `ID`; saves.
  void RemoveAnimal(int ID, const InitAnimalData* d, FSMBase* fsm);
  // Saves after a speed-up.
  void AccelerateAnimalSave();

  // The land slots' lock displays join this list; the HUD dispatches it at every player-data
  // refresh. The same callback twice is kept once.
  void RegisterAniFun(AniFun callback);
  void RemoveAniFun(AniFun callback);
  void DispatchAniFun();

  // Adds seconds of growth to every animal of every land (time spent paused).
  void RefreshGrowTime(float seconds);
  // The level-up scene of a newly unlocked land: the camera moves to lock item `lockIndex`
  // (1 for level 5, 2 for level 10) with `cameraOffset`; nothing without a farm or that item.
  static void ShowUnlockedLand(int lockIndex, platform::Vector3 cameraOffset);

  // The player record's lands (shared, not a copy).
  std::map<int32_t, Land>& gLands();

  const std::vector<platform::Ref<LockItem>>& lockItems() const { return _lockItems; }
  // The state machines of the living animals, per land id.
  std::map<int, std::vector<platform::Ref<FSMBase>>> animalsObjs;
  // The land slots' objects (each carries its LockItem), in slot order; set in the scene as
  // paths relative to this object.
  std::vector<platform::NodeRef<platform::GameObject>> selectItems;

  static void ReadFields(FactoryManager& f, platform::FieldReader& r);

 protected:
  void Awake() override;
  // Sets up the lands and restores the herd.
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUpSlot(size_t index);
  void RestoreSlot(size_t index);

  std::vector<platform::Ref<LockItem>> _lockItems;
  platform::MulticastDelegate<void()> AniActionFun;
};

}  // namespace game
