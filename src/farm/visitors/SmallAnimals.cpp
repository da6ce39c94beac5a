/*
 * Covers a small animal's life: spawned by the manager, led along a list of points by NPCNodeAI,
 * and removed when a tap pays its reward. The kind drawn in InitNpc decides what OnSmallAnimalTap
 * hands out. The walk runs once from first to last point, with the sprite fading on the final leg.
 * Tap and walk are independent, so an animal can be destroyed in mid-walk or mid-fade.
 */
#include "farm/visitors/SmallAnimals.h"

#include "core/MessageManager.h"
#include "farm/AnimalData.h"
#include "farm/AnimalsMgr.h"
#include "farm/FarmRandom.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/select/FarmRewards.h"
#include "farm/select/SelectType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/SceneRenderers.h"

namespace game {
namespace {

// A short sparkle where a small animal handed over its reward; it removes itself.
void RewardPop(const platform::Vector3& at) {
  platform::GameObject* pop = platform::GameObject::Create("RewardPop");
  pop->transform()->SetPosition(at + platform::Vector3{0, 2, 0});
  pop->transform()->SetLocalScale({3, 3, 3});
  auto* fx = pop->AddComponent<platform::ParticleEffect>();
  fx->duration = 2;
  fx->Play();
  // The delay equals the effect's duration; a shorter one would cut the sparkle off.
  platform::Destroy(pop, 2.f);
}

}  // namespace

// ---- the animal -----------------------------------------------------------------------------

void SmallAnimal::InitNpc() {
  if (mover) mover->speed = static_cast<float>(AnimalsSpeed::SmallAnimal);
  if (selectItem)
    selectItem->selectType = static_cast<SelectType>(FarmRandom::Shared().Range(60, 63));
  // Guards against a second registration if InitNpc runs again; OnDestroy reads the same flag.
  if (!listening_) {
    MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_CLICK_SMALLANIMAL,
                                        MsgCallback::Bind<&SmallAnimal::OnSmallAnimalTap>(this));
    listening_ = true;
  }
}

void SmallAnimal::OnDestroy() {
  if (listening_)
    MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_CLICK_SMALLANIMAL,
                                           MsgCallback::Bind<&SmallAnimal::OnSmallAnimalTap>(this));
}

// Pays by the animal's kind, then removes it. A reward function that is not set is skipped, and
// the animal still leaves.
void SmallAnimal::OnSmallAnimalTap(const MsgArgs&) {
  if (!selectItem) return;
  FarmRewards& rewards = FarmRewards::Get();
  const auto amount = [] { return FarmRandom::Shared().Range(1, 5); };
  switch (selectItem->selectType) {
    case SelectType::SmallAnimalCommonRed:
      if (rewards.CommonGetRed) rewards.CommonGetRed(sEventType::CommonRedLittleAnimal, {}, true);
      break;
    case SelectType::SmallAnimalDiamond:
      if (rewards.CommonGetRes)
        rewards.CommonGetRes(sEventType::CommonLittleAnimal, FarmRewards::kDiamond, amount(), {},
                             true);
      break;
    case SelectType::SmallAnimalExp:
      if (rewards.CommonGetRes)
        rewards.CommonGetRes(sEventType::CommonLittleAnimal, FarmRewards::kExp, amount(), {}, true);
      break;
    default:
      return;  // the video offer's kind: its own tap opened the offer, which removes it
  }
  // The sparkle is an object of its own, so it goes on after the animal is destroyed.
  RewardPop(transform()->position());
  platform::Destroy(gameObject());
}

// ---- its path -------------------------------------------------------------------------------

void NPCNodeAI::Init(NodeMgr* nodeMgr) {
  // Copies the points in child order and starts again at index 0. A null node set leaves the list
  // empty, and AUpdate then treats its first arrival as the end of the path.
  nodes.clear();
  if (nodeMgr)
    for (const auto& child : nodeMgr->gameObject()->children())
      nodes.push_back(platform::Ref<platform::Transform>(child->transform()));
  index = 0;
  _material = platform::Ref<platform::render::SpriteRenderer>(
      gameObject()->GetComponentInChildren<platform::render::SpriteRenderer>());
}

void NPCNodeAI::AUpdate() {
  if (!target) return;
  const platform::Vector3 to = target->position();
  if (ai && ai->enabled()) ai->SetDestination(to);
  const float distance = platform::Vector3::Distance(transform()->position(), to);
  // One unit looser than the crab's test: with stopDis 1 the limit is 2, and 2.9 is cut to 2 and
  // counts as arrived. isMoveComplete keeps the final arrival from being handled again.
  if (static_cast<int>(distance) > stopDis + 1 || isMoveComplete) return;
  const int last = static_cast<int>(nodes.size()) - 1;
  if (index < last) {
    // True on reaching the last point but one: with five points, at index 3, since 3 + 2 = 5. The
    // fade thus starts with the final leg. A path of one point goes straight to the else branch
    // and never fades.
    if (index + 2 == static_cast<int>(nodes.size())) StartCoroutine(FadeOut());
    ++index;
    target = nodes[static_cast<size_t>(index)];
  } else {
    // Ends the walk: the flag stops further arrivals, and the disabled mover gets no more
    // destinations.
    isMoveComplete = true;
    if (ai) ai->SetEnabled(false);
  }
}

platform::Routine NPCNodeAI::FadeOut() {
  for (float t = 0; t < kFadeSeconds;) {
    co_await platform::NextFrame{};
    t += platform::Time::deltaTime();
    // Checked after each wait, because a tap can destroy the animal and its sprite during the
    // fade.
    if (!_material) co_return;
    platform::Color c = _material->color;
    // Alpha comes from the elapsed time, so halfway through it is 0.5 whatever the frame rate. The
    // last step usually overshoots kFadeSeconds, and the max keeps alpha from going negative. The
    // other colour channels are kept.
    c.a = std::max(0.f, 1 - t / kFadeSeconds);
    _material->color = c;
  }
}

void NPCNodeAI::Register() {
  if (platform::ComponentRegistry::Has("NPCNodeAI")) return;
  platform::ComponentRegistry::Register<NPCNodeAI>(
      "NPCNodeAI", [](NPCNodeAI& a, platform::FieldReader& r) { r.Read("stopDis", a.stopDis); });
}

// ---- the manager ----------------------------------------------------------------------------

SmallAnimal* NPCAnimalMnanger::Spawn() {
  AnimalsMgr* herd = AnimalsMgr::Inst();
  if (!herd) return nullptr;
  NPC npc;
  npc.animalType = NPCType::SmallAnimal;
  npc.nodeMgr = nodeMgr_.Get(gameObject());
  npc.bornMgr = bornMgr_.Get(gameObject());
  // Returns null when the spawn fails or the result is not a SmallAnimal, so the caller has to
  // check.
  return dynamic_cast<SmallAnimal*>(herd->InitSingleAnimal(SmallAnimal::kResource, npc));
}

void NPCAnimalMnanger::Register() {
  if (platform::ComponentRegistry::Has("NPCAnimalMnanger")) return;
  platform::ComponentRegistry::Register<NPCAnimalMnanger>(
      "NPCAnimalMnanger", [](NPCAnimalMnanger& m, platform::FieldReader& r) {
        std::string path;
        // Both fields share one string, which is used only when its own read succeeds, so a
        // missing field does not take over the other's path.
        if (r.Read("nodeMgr", path)) m.nodeMgr_.SetPath(path);
        if (r.Read("bornMgr", path)) m.bornMgr_.SetPath(path);
      });
}

}  // namespace game
