/*
 * Walks an animal to a node: Init picks it, AUpdate steers there and judges arrival, and ResetAI
 * gives it back. Until Init has found a node, AUpdate does nothing.
 */
#include "farm/behaviour/AstarAIPro.h"

#include "farm/AnimalsMgr.h"
#include "farm/behaviour/NodeMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"

namespace game {

void AstarAIPro::Init(NodeMgr* given) {
  AnimalsMgr* mgr = AnimalsMgr::Inst();
  nodeMgr_ = mgr ? mgr->nodeMgr.get() : given;
  isBornMove = true;
  currentPos_ = nodeMgr_ ? nodeMgr_->GetNodeTarget() : nullptr;
  target = currentPos_;
}

void AstarAIPro::AUpdate() {
  if (!target) return;
  const platform::Vector3 to = target->position();
  if (ai) ai->SetDestination(to);
  const float distance = platform::Vector3::Distance(transform()->position(), to);
  // The cast drops the fraction: with stopDis 1, a distance of 1.9 counts as reached and 2.0 does
  // not.
  if (stopDis >= static_cast<int>(distance)) isMoveComplete = true;
}

void AstarAIPro::ResetAI() {
  platform::Debug::LogError("ResetAI");
  if (nodeMgr_) nodeMgr_->ResetNode(currentPos_.get());
  currentPos_ = nullptr;
  isMoveComplete = false;
}

void AstarAIPro::ResetData() {
  // Must come before nodeMgr_ is cleared, since freeing the node goes through it.
  ResetAI();
  target = nullptr;
  nodeMgr_ = nullptr;
}

void AstarAIPro::Register() {
  platform::ComponentRegistry::Register<AstarAIPro>(
      "AstarAIPro", [](AstarAIPro& a, platform::FieldReader& r) { r.Read("stopDis", a.stopDis); });
}

}  // namespace game
