// The small visiting animals: each walks a path of nodes in order, fading out on its last leg
// and stopping at the end. Each has a reward kind drawn at its start (60 … 63); any tap on a
// small animal of kinds 61 – 63 makes every small animal of those kinds hand over its reward
// (a red envelope, 1 – 5 diamonds or 1 – 5 experience) and leave with a little reward pop;
// kind 60 opens the red-envelope video offer, which removes it.
//
//   NPCAnimalMnanger  { "type": "NPCAnimalMnanger", "nodeMgr": "Path", "bornMgr": "Born" }
//                     can send one along its path (no game flow does yet)
#pragma once

#include <vector>

#include "core/MessageSystem.h"
#include "core/Singleton.h"
#include "farm/behaviour/AIBase.h"
#include "farm/visitors/NPCBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/NodeRef.h"

namespace platform {
class Transform;
namespace render {
class SpriteRenderer;
}
}  // namespace platform

namespace game {

class BornMgr;

class SmallAnimal final : public NPCBase {
 public:
  static constexpr const char* kResource = "Prefabs/Animals/AnimalSmall";

  SmallAnimal() = default;
  SmallAnimal(const SmallAnimal& o) : NPCBase(o) {}

  // Any tap on a small animal: this one's reward by its own kind.
  void OnSmallAnimalTap(const MsgArgs& args);

 protected:
  void InitNpc() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

class NPCNodeAI final : public AIBase {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  NPCNodeAI() = default;
  NPCNodeAI(const NPCNodeAI& o) : AIBase(o) {}

  void Init(NodeMgr* nodeMgr) override;
  void AUpdate() override;
  void ResetAI() override { isMoveComplete = false; }

  std::vector<platform::Ref<platform::Transform>> nodes;
  int index = 0;

  static void Register();  // "NPCNodeAI"

 private:
  platform::Routine FadeOut();
  platform::Ref<platform::render::SpriteRenderer> _material;  // its own look, faded at the end
};

class NPCAnimalMnanger final : public MonoSingleton<NPCAnimalMnanger> {
 public:
  NPCAnimalMnanger() = default;
  NPCAnimalMnanger(const NPCAnimalMnanger& o)
      : MonoSingleton<NPCAnimalMnanger>(o), nodeMgr_(o.nodeMgr_), bornMgr_(o.bornMgr_) {}

  // A small animal at its born point, walking the path; none when it cannot be made.
  SmallAnimal* Spawn();

  static void Register();  // "NPCAnimalMnanger"

 private:
  platform::NodeRef<NodeMgr> nodeMgr_;
  platform::NodeRef<BornMgr> bornMgr_;
};

}  // namespace game
