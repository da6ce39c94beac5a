/*
 * Creates the single crab and runs its disappearance and return after a catch. Init spawns it
 * through AnimalsMgr, gives it the tap hint and records its scale. ResetPos stops its activity,
 * moves it and shrinks it to nothing, then ComeBack grows it to the recorded scale and hands
 * control back to CrabAI::ResetAI. Until Init has succeeded, ResetPos does nothing.
 */
#include "farm/visitors/CrabManager.h"

#include "core/LoadManager.h"
#include "farm/AnimalData.h"
#include "farm/AnimalsMgr.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/visitors/Crab.h"
#include "farm/visitors/CrabAI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "state/Global.h"

namespace game {

NodeMgr* CrabManager::nodeMgr() const {
  return nodeMgr_.Get(gameObject());
}
NodeMgr* CrabManager::targetMgr() const {
  return targetMgr_.Get(gameObject());
}
BornMgr* CrabManager::bornMgr() const {
  return bornMgr_.Get(gameObject());
}

void CrabManager::Init() {
  // A failed attempt leaves crab_ empty, so a later call tries again.
  if (crab_) return;
  AnimalsMgr* herd = AnimalsMgr::Inst();
  NodeMgr* walk = nodeMgr();
  if (!herd || !walk || !bornMgr()) {
    platform::Debug::LogError("螃蟹创建失败");
    return;
  }
  walk->GetNodeTarget();  // the crab takes the first free walk point
  NPC npc;
  npc.animalType = NPCType::Carb;
  npc.bornMgr = bornMgr();
  npc.nodeMgr = walk;
  // The cast gives null when the spawned animal is not a Crab, which is then logged like a failed
  // spawn.
  crab_ = platform::Ref<Crab>(dynamic_cast<Crab*>(herd->InitSingleAnimal(kCrabResource, npc)));
  if (!crab_) {
    platform::Debug::LogError("螃蟹创建失败");
    return;
  }
  crab_->SetClick(platform::Resources::Load<platform::GameObject>(kHintResource));
  // Must be read while the crab has its full size: ResetPos sets the scale to zero, and ComeBack
  // needs this value to restore it.
  crabScale = crab_->transform()->localScale();
}

void CrabManager::ResetPos() {
  if (!crab_) return;
  // Both resets come before GetBornPoint below, so the born set is asked for a point only after
  // its first one has been reset.
  if (BornMgr* born = bornMgr(); born && !born->Points().empty())
    born->ResetNode(born->Points().front()->transform()->position());
  if (NodeMgr* walk = nodeMgr(); walk && !walk->nodes().empty())
    walk->ResetNode(walk->nodes().front()->transform());
  crab_->StopPaoPao();
  if (BornMgr* born = bornMgr())
    if (platform::Transform* point = born->GetBornPoint())
      crab_->transform()->SetPosition(point->position());
  crab_->transform()->SetLocalScale({0, 0, 0});
  if (CrabAI* ai = crab_->crabAI.get()) {
    // A stand still in progress would otherwise turn the mover on again and send the hidden crab
    // walking.
    if (ai->PaoPaoAniCo) ai->StopCoroutine(ai->PaoPaoAniCo);
    if (ai->mover()) ai->mover()->SetEnabled(false);
    ai->isMoveComplete = true;
  }
  // The count is read once, here. At zero no return is scheduled and the crab stays at zero scale.
  if (Global::Inst()->userData.sUserData.DailyHTSYCount > 0) StartCoroutine(ComeBack());
}

platform::Routine CrabManager::ComeBack() {
  co_await platform::WaitForSeconds{kReturnSeconds};
  if (!crab_) co_return;
  // Back to its own size in 1 s, then on its walk again.
  const platform::Vector3 to = crabScale;
  // The cap makes the last step land exactly on the full scale: with frames of 0.4 s, t goes 0.4,
  // 0.8, 1. The crab is checked after each wait because it may be destroyed meanwhile.
  for (float t = 0; t < 1;) {
    co_await platform::NextFrame{};
    t = std::min(1.f, t + platform::Time::deltaTime());
    if (!crab_) co_return;
    crab_->transform()->SetLocalScale(to * t);
  }
  if (CrabAI* ai = crab_->crabAI.get()) ai->ResetAI();
}

void CrabManager::Register() {
  if (platform::ComponentRegistry::Has("CrabManager")) return;
  platform::ComponentRegistry::Register<CrabManager>("CrabManager",
                                                     [](CrabManager& m, platform::FieldReader& r) {
                                                       // Each path is optional. Without a walk or born set
                                                       // Init logs an error and makes no crab; without a
                                                       // target set the bubbles merely do not fly.
                                                       std::string path;
                                                       if (r.Read("nodeMgr", path))
                                                         m.nodeMgr_.SetPath(path);
                                                       if (r.Read("targetMgr", path))
                                                         m.targetMgr_.SetPath(path);
                                                       if (r.Read("bornMgr", path))
                                                         m.bornMgr_.SetPath(path);
                                                     });
}

}  // namespace game
