/*
 * Flies currency icons to the HUD counters. PlayUIAnimation spawns one pooled layer, then turns
 * each request into a start, a target and an icon count for that layer's animator. Despawning the
 * layer is scheduled at once with the animator's duration, and its callback refreshes the HUD and
 * plays the sound. The counters should be set through SetR_D_E_Position beforehand. _rect is
 * shared state: AddLayout_NewAni stores the newest layer there and ChangeFlyStartPos moves it.
 */
#include "ui/UIAniTools.h"

#include "core/AudioManager.h"
#include "core/MessageManager.h"
#include "core/PoolManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Layout.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayerMgr.h"
#include "ui/UIManager.h"
#include "ui/UiSpace.h"

namespace game {

// All five parameters have the same type, so the compiler does not catch swapped arguments; note
// that red comes before diamond.
void UIAniTools::SetR_D_E_Position(platform::Transform* redPos, platform::Transform* diamondPos,
                                   platform::Transform* expPos, platform::Transform* chipPos,
                                   platform::Transform* tjhcPos) {
  _redPos = redPos;
  _diamondPos = diamondPos;
  _expPos = expPos;
  _chipPos = chipPos;
  _tjhcPos = tjhcPos;
}

// The layer is made before the list is read, so one layer serves the whole list. Requests ahead of
// a Count entry have already started when that entry ends the loop.
void UIAniTools::PlayUIAnimation(const std::vector<AniPra>& list) {
  ICurrencyCollect* animator = AddLayout_NewAni();
  for (const AniPra& pra : list) {
    if (pra.collectType == CollectType::Count) {
      platform::Debug::LogError("类型错误，不能是  Count");
      return;
    }
    UIAnimationParams params = SetAniParams(pra);
    if (animator) animator->PlayCollect(params);
  }
}

ICurrencyCollect* UIAniTools::AddLayout_NewAni() {
  platform::GameObject* root = UIManager::Inst()->Canvas();
  if (!root) return nullptr;
  platform::GameObject* layer =
      PoolManager::Inst()->SceneObjectSpawn(kFlyLayerPool, root->transform(), true);
  if (!layer) return nullptr;

  // Above the base layer, below every other.
  if (platform::RectTransform* base = UILayerMgr::Inst()->GetLayerTrans(UIPath::GAMEVIEW))
    layer->transform()->SetSiblingIndex(base->GetSiblingIndex() + 1);
  // Stretched over the root and centred on it: its centre is the UI origin.
  platform::RectTransform* rt = platform::EnsureRectTransform(*layer);
  ExtendUtil::ChangePosition(rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  rt->SetSizeDelta({0, 0});
  // The row centres its icons, and with size control off they keep their own width and height.
  if (auto* row = layer->GetComponent<platform::HorizontalLayoutGroup>()) {
    row->childAlignment = platform::TextAnchor::MiddleCenter;
    row->childControlWidth = false;
    row->childControlHeight = false;
  }
  // A layer that already carries an animator keeps it; makeCollector is asked only when there is
  // none.
  auto* animator = layer->GetComponent<ICurrencyCollect>();
  if (!animator && makeCollector) animator = makeCollector(*layer);
  if (animator) animator->SetUICurrencyCollect(rt);
  _rect = rt;

  // Without an animator the duration is 0, so the despawn is requested with no delay.
  float aniTime = animator ? animator->GetAniTime() : 0;
  PoolManager::Inst()->SceneObjectDespawn(kFlyLayerPool, layer, aniTime,
                                          [] { UIAniTools::Inst()->CallBackFun(); });
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_ChangePosFly,
                                      MsgCallback::Bind<&UIAniTools::ChangeFlyStartPos>(this));
  return animator;
}

UIAnimationParams UIAniTools::SetAniParams(const AniPra& pra) const {
  UIAnimationParams p;
  p.collectType = pra.collectType;
  // The start is the same for every kind; chips and TJHC start lower because ChangeFlyStartPos
  // moves the whole layer.
  p.startPos = GetStartPos();
  p.target = SetTarget(pra.collectType);
  p.maxCount = SetMaxCount(pra.valueCount);
  return p;
}

platform::Vector3 UIAniTools::SetTarget(CollectType type) const {
  // Two cases stay apart here: a null node means the kind has no counter, while a node pointing to
  // an empty Ref means the counter was not set.
  const platform::Ref<platform::Transform>* node = nullptr;
  switch (type) {
    case CollectType::Exp:
      node = &_expPos;
      break;
    case CollectType::Diamond:
      node = &_diamondPos;
      break;
    case CollectType::Red:
      node = &_redPos;
      break;
    case CollectType::Chip:
      node = &_chipPos;
      break;
    case CollectType::TJHC:
      node = &_tjhcPos;
      break;
    case CollectType::Count:
      break;
  }
  if (!node) return {99999, 99999, 99999};
  return *node ? (*node)->position() : UiSpace::Origin();
}

// Each limit belongs to the smaller step: 10 gives 2 icons, 11 gives 4, and 151 gives 12. Zero and
// negative values also give 2.
int32_t UIAniTools::SetMaxCount(int32_t valueCount) {
  if (valueCount <= 10) return 2;
  if (valueCount <= 50) return 4;
  if (valueCount <= 150) return 8;
  return 12;
}

platform::Vector3 UIAniTools::GetStartPos() const {
  return UiSpace::Origin();
}

// The kind may arrive as a CollectType or as a plain int32_t. A message with neither, or one that
// comes before a layer exists, is ignored.
void UIAniTools::ChangeFlyStartPos(const MsgArgs& args) {
  std::optional<int32_t> kind;
  if (auto t = TryArgAs<CollectType>(args, 0))
    kind = static_cast<int32_t>(*t);
  else
    kind = TryArgAs<int32_t>(args, 0);
  if (!kind || !_rect) return;
  switch (static_cast<CollectType>(*kind)) {
    case CollectType::Exp:
    case CollectType::Diamond:
    case CollectType::Red:
      _rect->SetAnchoredPosition({0, 0});
      break;
    case CollectType::Chip:
    case CollectType::TJHC:
      // A screen height of 1920 puts the layer at y = -960.
      _rect->SetAnchoredPosition({0, static_cast<float>(-(platform::Screen::height() / 2))});
      break;
    default:
      break;
  }
}

void UIAniTools::CallBackFun() {
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFREUSERDATA, {});
  if (auto* audio = AudioManager::Inst()) audio->PlayOnce(ToString(GameAudio::Reward_Over));
}

}  // namespace game
