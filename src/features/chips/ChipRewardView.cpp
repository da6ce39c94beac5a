/*
 * Builds one item for the money and one for each prize piece of a reward message, and clears them
 * on closing. RewardCallBack stores the payload in _chipItemDatas and _tjhcNum, then ShowReward
 * clones the template for each entry and lets ChipItemDataMgr deliver the pictures, possibly after
 * the items are gone. Hide turns the same totals into the collect animation before it destroys the
 * items and resets the totals. The message listener is registered from InitChild to OnDestroy, not
 * per showing.
 */
#include "features/chips/ChipRewardView.h"

#include <cstdio>

#include "core/MessageManager.h"
#include "data/records/RewardReplies.h"
#include "features/chips/ChipItemDataMgr.h"
#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "session/Utils.h"
#include "ui/CurrencyCollect.h"
#include "ui/UIAniTools.h"
#include "ui/UIEventAction.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Gives the item's picture the fixed width at the picture's own proportions.
void SetSize(platform::GameObject* itemNode, float width, bool setLabelWidth) {
  platform::GameObject* chip = itemNode->FindChild("chip");
  auto* image = chip ? chip->GetComponent<platform::Image>() : nullptr;
  auto* rect = chip ? chip->GetComponent<platform::RectTransform>() : nullptr;
  if (image && rect) {
    // The native size must be set first: sizeDelta then holds the picture's own proportions rather
    // than those of an earlier sizing.
    image->SetNativeSize();
    const platform::Vector2 native = rect->sizeDelta();
    // With width 406 a picture of 203 by 100 becomes 406 by 200. A zero native width is left
    // alone, as it would be the divisor.
    if (native.x > 0) rect->SetSizeDelta({width, width / native.x * native.y});
  }
  if (!setLabelWidth) return;
  if (platform::GameObject* num = itemNode->FindChild("num"))
    if (auto* r = num->GetComponent<platform::RectTransform>())
      r->SetSizeDelta({width, r->sizeDelta().y});
}

void SetActive(platform::GameObject* root, const char* path, bool on) {
  if (platform::GameObject* node = root->FindChild(path)) node->SetActive(on);
}

platform::Image* PictureOf(platform::GameObject* itemNode) {
  platform::GameObject* chip = itemNode ? itemNode->FindChild("chip") : nullptr;
  return chip ? chip->GetComponent<platform::Image>() : nullptr;
}

// A chip item's picture has come: it replaces the loading clock, and the chip tip shows.
void ShowChipPicture(platform::GameObject* itemNode, const ChipPicture& picture, float width,
                     bool setLabelWidth) {
  platform::Image* image = PictureOf(itemNode);
  if (!image) return;
  Fram::Utils::ShowPicture(image, picture.sprite);
  SetSize(itemNode, width, setLabelWidth);
  SetActive(itemNode, "chip/update", false);
  SetActive(itemNode, "chip/chipTip", true);
}

}  // namespace

void ChipRewardView::InitChild() {
  if (UiUtilData* close = Util()->Get("bg/close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&ChipRewardView::CloseView>(this));
  item = platform::Ref<platform::GameObject>(gameObject()->FindChild("bg/itemP/Item"));
  parent_Nor = platform::Ref<platform::GameObject>(gameObject()->FindChild("bg/itemP"));
  parent_Guide = platform::Ref<platform::GameObject>(gameObject()->FindChild("bg/guideChip"));
  // The template stays hidden; AddItem clones it and switches each clone on.
  if (item) item->SetActive(false);
  // A press anywhere on the pop-up closes it as well.
  auto* press = gameObject()->GetOrAddComponent<UIEventAction>();
  platform::Ref<ChipRewardView> self(this);
  press->RegisterClickDownListener([self](platform::PointerEventData&) {
    if (self) self->CloseView();
  });
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_GET_CHIPREWARD,
                                      MsgCallback::Bind<&ChipRewardView::RewardCallBack>(this));
}

void ChipRewardView::OnDestroy() {
  // Binds the same method and object as in InitChild, so that the listener added there is the one
  // removed.
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_GET_CHIPREWARD,
                                         MsgCallback::Bind<&ChipRewardView::RewardCallBack>(this));
}

void ChipRewardView::RewardCallBack(const MsgArgs& args) {
  if (args.empty()) return;
  // The pointer form of any_cast gives null for another payload type instead of throwing, so such
  // a message is ignored.
  const auto* reward = std::any_cast<RewardVideoCheckBack>(&args[0]);
  if (!reward) return;
  for (const auto& piece : reward->PieceData)
    if (piece) platform::Debug::Log("显示的碎片：：：" + piece->title);
  // Both fields are set before ShowReward, which takes its content from them.
  _chipItemDatas = reward->PieceData;
  _tjhcNum = reward->TJHC;
  ShowReward(!Fram::Utils::GuideIsOver());
}

platform::GameObject* ChipRewardView::AddItem(const std::string& label, bool tjhc) {
  if (!item || !parent_Nor) return nullptr;
  platform::GameObject* node = platform::Instantiate(item.get(), parent_Nor->transform());
  node->SetActive(true);
  SetActive(node, "chip/chipTip", false);
  // Only pieces show the clock; the money item takes its picture at once from a sprite already in
  // the view.
  SetActive(node, "chip/update", !tjhc);
  if (platform::GameObject* num = node->FindChild("num"))
    if (auto* text = num->GetComponent<platform::Text>()) text->SetText(label);
  return node;
}

void ChipRewardView::ShowReward(bool isGuide) {
  chipNum = 0;
  if (_tjhcNum != 0) {
    char yuan[32];
    // The amount is in hundredths: 250 reads 2.5元 and 300 reads 3元, as %g drops trailing zeros.
    std::snprintf(yuan, sizeof yuan, "%g元", _tjhcNum / 100.0f);
    if (platform::GameObject* node = AddItem(yuan, true)) {
      platform::GameObject* tjhcImg = gameObject()->FindChild("bg/tjhcImg");
      auto* from = tjhcImg ? tjhcImg->GetComponent<platform::Image>() : nullptr;
      platform::GameObject* chip = node->FindChild("chip");
      auto* to = chip ? chip->GetComponent<platform::Image>() : nullptr;
      if (from && to) to->SetSprite(from->sprite());
      SetSize(node, kItemWidth, !isGuide);
    }
  }
  for (const auto& piece : _chipItemDatas) {
    if (!piece) continue;
    // Counted even if no item can be made, so the closing animation still covers the piece.
    chipNum += 1;
    platform::GameObject* node = AddItem(piece->title + "碎片\n" + piece->pieces + "个", false);
    if (!node) continue;
    // The picture is cleared until the prize's own picture is here; the clock turns meanwhile.
    if (platform::Image* image = PictureOf(node)) image->SetPicture({});
    SetSize(node, kItemWidth, !isGuide);
    // A prize without a readable id has no picture of its own to wait for.
    const int32_t id = platform::ParseDecimal<int32_t>(piece->id).value_or(0);
    // In the guide the picture preloaded at the start is taken directly; one not preloaded yet
    // (its fetch still running or lost) is fetched like any other, so no clock turns for ever.
    platform::Ref<platform::GameObject> target(node);
    const bool setLabelWidth = !isGuide;
    // A cached picture calls back before this returns, so the clearing and sizing above must
    // already be done.
    ChipItemDataMgr::Inst().GetChipSprite(
        id,
        [target, setLabelWidth](const ChipPicture& picture) {
          if (target) ShowChipPicture(target.get(), picture, kItemWidth, setLabelWidth);
        },
        piece->url, nullptr);
  }
}

void ChipRewardView::CloseView() {
  // A tap during the show animation does not close the pop-up.
  if (!isUIAnimationComplete) return;
  UIManager::Inst()->HideView(UIPath::CHIPREWARDVIEW);
}

void ChipRewardView::Hide() {
  ViewBase::Hide();
  if (parent_Guide) parent_Guide->SetActive(false);
  std::vector<AniPra> fly;
  // The whole part counts here: 250 passes 250 to the animation, and a fraction below 1 adds no
  // entry.
  if (static_cast<int32_t>(_tjhcNum) != 0)
    fly.push_back({CollectType::TJHC, static_cast<int32_t>(_tjhcNum)});
  if (chipNum != 0) fly.push_back({CollectType::Chip, chipNum});
  if (!fly.empty()) UIAniTools::Inst()->PlayUIAnimation(fly);
  // Items returns a separate vector, so destroying nodes does not disturb a walk over the
  // children.
  for (platform::GameObject* node : Items()) platform::Destroy(node);
  _tjhcNum = 0;
  chipNum = 0;
}

std::vector<platform::GameObject*> ChipRewardView::Items() const {
  std::vector<platform::GameObject*> out;
  if (!parent_Nor) return out;
  // The template is a child of the same parent and is left out, so Hide does not destroy it.
  for (const auto& child : parent_Nor->children())
    if (child.get() != item.get()) out.push_back(child.get());
  return out;
}

}  // namespace game
