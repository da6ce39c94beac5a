/*
 * Plays a reward's icons flying from a start point to a target. SetUICurrencyCollect has to run
 * first: it stores the parent and prepares a group template, an icon template and the sprite
 * names. PlayCollect then puts the call's settings and sprite into the shared fields, and Burst
 * clones both templates and leaves the clones to tweens, which destroy them on arrival.
 */
#include "ads/UICurrencyCollect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/LoadManager.h"
#include "core/MessageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "session/Utils.h"

namespace game {

namespace {

// The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, so a
// quarter of the points fall in the inner quarter of the disc. Without it they would crowd the
// centre.
platform::Vector2 RandomInUnitDisc() {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_real_distribution<float> unit(0, 1);
  const float angle = unit(random) * 6.2831853f;
  const float radius = std::sqrt(unit(random));
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

// The name is both the key in sprites and the name passed to GetSprite, so a new type needs a case
// here and an entry in the list in SetUICurrencyCollect.
const char* UICurrencyCollect::NameOf(CollectType type) {
  switch (type) {
    case CollectType::Exp:
      return "Exp";
    case CollectType::Diamond:
      return "Diamond";
    case CollectType::Red:
      return "Red";
    case CollectType::Chip:
      return "Chip";
    case CollectType::TJHC:
      return "TJHC";
    case CollectType::Count:
      break;
  }
  return "Count";
}

void UICurrencyCollect::Register() {
  platform::ComponentRegistry::Register<UICurrencyCollect>(
      "UICurrencyCollect", [](UICurrencyCollect& c, platform::FieldReader& r) {
        r.Read("maxIcon", c.maxIcon);
        r.Read("minIcon", c.minIcon);
        r.Read("maxCurrency", c.maxCurrency);
        r.Read("range", c.range);
        r.Read("timeToBoom", c.timeToBoom);
        r.Read("timeToStop", c.timeToStop);
        r.Read("timeToCollect", c.timeToCollect);
        r.Read("timeToSingleCollect", c.timeToSingleCollect);
      });
}

// A repeated call replaces the parent but keeps templates and sprite names that already exist.
void UICurrencyCollect::SetUICurrencyCollect(platform::Transform* parent) {
  parentTrans = parent;
  if (!parentOfCurrency) {
    platform::GameObject* group = platform::GameObject::Create("parentOfCurrency", transform());
    platform::EnsureRectTransform(*group);
    group->SetActive(false);
    parentOfCurrency = group;
  }
  if (!iconTemplate) {
    platform::GameObject* icon =
        LoadManager::Inst()->LoadTemplateAndInstantiate(kIconResource, transform());
    if (!icon) icon = platform::GameObject::Create("collectAniPrefab", transform());
    platform::EnsureRectTransform(*icon);
    auto* image = icon->GetOrAddComponent<platform::Image>();
    const float far = std::numeric_limits<float>::max();
    // The icon template stays active, so it is parked far away; Burst moves each clone to
    // startPos.
    icon->transform()->SetLocalPosition({far, far, 0});
    iconTemplate = image;
  }
  if (sprites.empty())
    for (CollectType t : {CollectType::Exp, CollectType::Diamond, CollectType::Red,
                          CollectType::Chip, CollectType::TJHC})
      sprites[NameOf(t)] = Fram::Utils::GetSprite(NameOf(t));
}

// The division drops the remainder before multiplying: with the defaults, 9 gives 0 and is raised
// to 1 icon, while 10 gives 10. std::clamp requires minIcon not to exceed maxIcon, which
// PlayCollect overwrites.
int32_t UICurrencyCollect::IconCount(int32_t amount) const {
  const int32_t perIcon = std::max(1, maxCurrency);
  return std::clamp(amount / perIcon * maxIcon, minIcon, maxIcon);
}

void UICurrencyCollect::PlayCollect(const UIAnimationParams& params) {
  maxIcon = params.maxCount;
  startPos = params.startPos;
  collectType = params.collectType;
  const std::string name = NameOf(collectType);
  auto it = sprites.find(name);
  // With no sprite name the burst still plays, using the icon's previous sprite.
  if (it == sprites.end() || it->second.empty())
    platform::Debug::Log("找不到此图片 ***** name：" + name);
  else if (iconTemplate)
    iconTemplate->SetSprite(it->second);
  Burst(100, params.target);
  // Sent as soon as the tweens are set up, before any icon lands, and also when Burst returned
  // early.
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_ChangePosFly, {collectType});
}

void UICurrencyCollect::Burst(int32_t amount, platform::Vector3 target) {
  if (!parentOfCurrency || !iconTemplate || !parentTrans) return;
  platform::GameObject* group = parentOfCurrency->Clone(parentTrans.get());
  group->SetActive(true);
  auto* groupRect = platform::EnsureRectTransform(*group);
  groupRect->SetPivot({0, 0});
  group->transform()->SetPosition(startPos);
  const int32_t count = IconCount(amount);
  platform::Ref<platform::GameObject> groupRef(group);
  for (int32_t i = 0; i < count; ++i) {
    platform::GameObject* icon = iconTemplate->gameObject()->Clone(group->transform());
    icon->transform()->SetPosition(startPos);
    if (auto* image = icon->GetComponent<platform::Image>()) image->SetNativeSize();
    const platform::Vector3 local = icon->transform()->localPosition();
    platform::Vector2 size{1, 1};
    if (auto* rt = dynamic_cast<platform::RectTransform*>(icon->transform()))
      size = rt->rect().size();
    const float aspect = size.y != 0 ? size.x / size.y : 1;
    // The width-to-height ratio scales both axes: a 60 by 30 icon with range 20 scatters up to 40
    // units.
    const platform::Vector2 d = RandomInUnitDisc() * (range * aspect);
    platform::Tweens::DOLocalMove(icon->transform(), {local.x + d.x, local.y + d.y, local.z},
                                  timeToBoom);
    // Equal flight times and growing delays make the last icon land last, so it alone removes the
    // group; a count of 0 would leave the group behind.
    const bool last = i == count - 1;
    platform::Ref<platform::GameObject> iconRef(icon);
    platform::Tweens::DOMove(icon->transform(), target, timeToCollect)
        .SetDelay(timeToBoom + timeToStop + timeToSingleCollect * static_cast<float>(i))
        .OnComplete([iconRef, groupRef, last] {
          if (iconRef) platform::Destroy(iconRef.get());
          if (last && groupRef) platform::Destroy(groupRef.get());
        });
  }
}

}  // namespace game
