// One land slot of the farm: its land id, unlock level, node set, born points and capacity,
// and its two looks — locked (grey land, lock sign, factory switched off) and unlocked (green
// land with grass, a working cattle factory). A slot unlocks at the first player-data refresh
// at which the player's level reaches its unlock level, and never locks again in a run.
//
// In the scene: { "type": "LockItem", "LandID": 1, "nodeMgr": "Nodes", "bornMgr": "Born",
//   "LandRenderer": "../Land", "Locked": "#8E948C", "UnLocked": "#7DC850",
//   "xiaoCaoFx": "../Land/Grass", "LockObj": "Lock" }
#pragma once

#include <cstdint>
#include <string>

#include "core/MessageSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/NodeRef.h"

namespace platform {
class Animator;
class FieldReader;
class ParticleEffect;
namespace render {
class GroundRenderer;
class SpriteRenderer;
}  // namespace render
}  // namespace platform

namespace game {

class BornMgr;
class NodeMgr;

// The lock look of a slot: the land surface with its two colourings, the grass effect of
// unlocked land and the lock sign.
struct LockedObj {
  platform::NodeRef<platform::render::GroundRenderer> LandRenderer;
  platform::Color UnLocked{0.49f, 0.78f, 0.31f, 1};
  platform::Color Locked{0.56f, 0.58f, 0.55f, 1};
  platform::NodeRef<platform::ParticleEffect> xiaoCaoFx;
  platform::NodeRef<platform::GameObject> LockObj;

  // `owner` is the object the paths start from (the slot).
  void IsLock(const platform::GameObject* owner, bool locked);
};

class LockItem final : public platform::Component {
 public:
  static constexpr const char* kFactoryPath = "AniParent/FactoryAni";

  LockItem() { SetReceivesFrameHooks(false); }
  LockItem(const LockItem& o);

  // Switches the factory off, listens to the land's count message, joins the factory
  // manager's refresh list and shows the locked look.
  void Init();
  // Unlocks the slot once the player's level reaches `lockLevel`.
  void ShowFactoryAni();
  // [count]: the land's animal count after a collection.
  void ChangeAnimalsCount(const MsgArgs& args);

  NodeMgr* nodeMgr() const;
  BornMgr* bornMgr() const;
  bool isUnlocked() const;

  int32_t LandID = 0;
  std::string lockLevel = "0";
  int32_t animalsCount = 0;
  int32_t animalsMaxCount = 0;
  LockedObj lockedObj;
  platform::Ref<platform::render::SpriteRenderer> meshRenderer;  // the factory model
  platform::Ref<platform::Animator> animator;                    // the factory's animation

  static void Register();

 protected:
  void OnDestroy() override;

 private:
  platform::NodeRef<NodeMgr> nodeMgr_;
  platform::NodeRef<BornMgr> bornMgr_;
  int32_t countKey_ = -1;  // the message id ChangeAnimalsCount listens to
  bool listening_ = false;
  bool unlocked_ = false;
};

}  // namespace game
