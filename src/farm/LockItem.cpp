/*
 * Switches a land slot between its locked and unlocked looks and keeps its animal count. Init
 * turns the factory off, subscribes to the count message and to the factory manager's refresh
 * list, and shows the locked look. Each refresh then calls ShowFactoryAni, which opens the slot
 * once the player's level is high enough. OnDestroy removes both subscriptions, so neither the bus
 * nor the manager keeps a callback to a destroyed slot.
 */
#include "farm/LockItem.h"

#include "core/MessageManager.h"
#include "farm/FactoryManager.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/NodeMgr.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Prefab.h"
#include "platform/render/SceneRenderers.h"
#include "platform/text/Decimal.h"
#include "state/Global.h"

namespace game {

void LockedObj::IsLock(const platform::GameObject* owner, bool locked) {
  // Each part of the look is optional: one that its path does not find is skipped and the others
  // still change.
  if (auto* land = LandRenderer.Get(owner)) {
    land->locked = locked;
    land->color = locked ? Locked : UnLocked;
  }
  if (auto* grass = xiaoCaoFx.Get(owner)) {
    if (locked)
      grass->Stop();
    else
      grass->Play();
  }
  if (auto* sign = LockObj.Get(owner)) sign->SetActive(locked);
}

// Copies the configuration but not the run state: the subscription, the unlocked flag and the
// factory references start at their defaults, so a copy hears nothing until its own Init runs.
LockItem::LockItem(const LockItem& o)
    : platform::Component(o),
      LandID(o.LandID),
      lockLevel(o.lockLevel),
      animalsCount(o.animalsCount),
      animalsMaxCount(o.animalsMaxCount),
      lockedObj(o.lockedObj),
      nodeMgr_(o.nodeMgr_),
      bornMgr_(o.bornMgr_) {
  SetReceivesFrameHooks(false);
}

NodeMgr* LockItem::nodeMgr() const {
  return nodeMgr_.Get(gameObject());
}

BornMgr* LockItem::bornMgr() const {
  return bornMgr_.Get(gameObject());
}

bool LockItem::isUnlocked() const {
  return unlocked_;
}

void LockItem::Init() {
  if (platform::GameObject* factory = gameObject()->FindChild(kFactoryPath)) {
    meshRenderer = factory->GetComponent<platform::render::SpriteRenderer>();
    animator = factory->GetComponent<platform::Animator>();
  }
  if (meshRenderer) meshRenderer->SetEnabled(false);
  if (animator) animator->SetEnabled(false);
  unlocked_ = false;

  // The land's count message is sent under the land id; the scene presets the node set's
  // Index to it, so listening under the Index of this moment hears it.
  auto& bus = *MessageManager::Inst();
  auto listener = MsgCallback::Bind<&LockItem::ChangeAnimalsCount>(this);
  // On a repeated Init the old listener must go before countKey_ is overwritten; otherwise it
  // would stay under a key that OnDestroy no longer knows.
  if (listening_) bus.RemoveListener(countKey_, listener);
  countKey_ = nodeMgr() ? nodeMgr()->Index : LandID;
  bus.AddListener(countKey_, listener);
  listening_ = true;

  if (FactoryManager* factory = FactoryManager::Inst())
    factory->RegisterAniFun(FactoryManager::AniFun::Bind<&LockItem::ShowFactoryAni>(this));
  lockedObj.IsLock(gameObject(), true);
}

void LockItem::ShowFactoryAni() {
  if (unlocked_) return;  // an unlocked slot never locks again
  // An unlock level that is not a number keeps the slot locked.
  const std::optional<int32_t> level = platform::ParseDecimal<int32_t>(lockLevel);
  // With lockLevel "5", a player at level 4 leaves the slot locked and one at level 5 opens it.
  const bool reached = level && Global::Inst()->userData.level >= *level;
  if (reached) {
    unlocked_ = true;
    if (meshRenderer) meshRenderer->SetEnabled(true);
    if (animator) animator->SetEnabled(true);
  }
  // Runs on both outcomes, so a slot that is still locked has its locked look applied again at
  // every refresh.
  lockedObj.IsLock(gameObject(), !reached);
}

void LockItem::ChangeAnimalsCount(const MsgArgs& args) {
  // A message whose first argument cannot be read as an int32_t leaves the count unchanged.
  if (auto count = TryArgAs<int32_t>(args, 0)) animalsCount = *count;
}

void LockItem::OnDestroy() {
  // Uses the stored key, not the node set's Index, which may have changed since Init.
  if (listening_)
    MessageManager::Inst()->RemoveListener(countKey_,
                                           MsgCallback::Bind<&LockItem::ChangeAnimalsCount>(this));
  listening_ = false;
  if (FactoryManager* factory = FactoryManager::Inst())
    factory->RemoveAniFun(FactoryManager::AniFun::Bind<&LockItem::ShowFactoryAni>(this));
}

void LockItem::Register() {
  platform::ComponentRegistry::Register<LockItem>("LockItem",
                                                  [](LockItem& l, platform::FieldReader& r) {
                                                    r.Read("LandID", l.LandID);
                                                    std::string path;
                                                    // One string serves all the path reads, so each
                                                    // result is checked to keep a missing field from
                                                    // taking the previous field's path.
                                                    if (r.Read("nodeMgr", path))
                                                      l.nodeMgr_.SetPath(path);
                                                    if (r.Read("bornMgr", path))
                                                      l.bornMgr_.SetPath(path);
                                                    if (r.Read("LandRenderer", path))
                                                      l.lockedObj.LandRenderer.SetPath(path);
                                                    if (r.Read("xiaoCaoFx", path))
                                                      l.lockedObj.xiaoCaoFx.SetPath(path);
                                                    if (r.Read("LockObj", path))
                                                      l.lockedObj.LockObj.SetPath(path);
                                                    r.Read("UnLocked", l.lockedObj.UnLocked);
                                                    r.Read("Locked", l.lockedObj.Locked);
                                                  });
}

}  // namespace game
