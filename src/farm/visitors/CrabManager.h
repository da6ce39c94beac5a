// The farm's one crab, once the guide is over: made on the first point of its walk, put out
// of sight at a born point when caught, and back after 10 s while the server still allows
// catches today.
//
//   { "type": "CrabManager", "nodeMgr": "Walk", "targetMgr": "Bubbles", "bornMgr": "Born" }
#pragma once

#include "core/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/NodeRef.h"

namespace game {

class NodeMgr;
class BornMgr;
class Crab;

class CrabManager final : public MonoSingleton<CrabManager> {
 public:
  static constexpr const char* kCrabResource = "Prefabs/Animals/AnimalCarb";
  static constexpr const char* kHintResource = "Prefabs/Animals/CrabClickTip";
  static constexpr float kReturnSeconds = 10;

  CrabManager() = default;
  CrabManager(const CrabManager& o)
      : MonoSingleton<CrabManager>(o),
        nodeMgr_(o.nodeMgr_),
        targetMgr_(o.targetMgr_),
        bornMgr_(o.bornMgr_) {}

  // Makes the crab (once).
  void Init();
  // The caught crab vanishes; it comes back later while catches remain.
  void ResetPos();

  NodeMgr* nodeMgr() const;
  NodeMgr* targetMgr() const;
  BornMgr* bornMgr() const;
  Crab* crab() const { return crab_.get(); }
  platform::Vector3 crabScale{1, 1, 1};

  static void Register();  // "CrabManager"

 private:
  platform::Routine ComeBack();

  platform::NodeRef<NodeMgr> nodeMgr_, targetMgr_;
  platform::NodeRef<BornMgr> bornMgr_;
  platform::Ref<Crab> crab_;
};

}  // namespace game
