/*
 * Turns a granted reward into credited amounts and a popup of tiles. ShowRewardPopup opens the
 * view, or sends the reward as a message to the controller when the view is already open.
 * ReadGrant reduces every reward kind to one Grant; ShowReward credits it and adds it to the
 * totals of the current opening, which the tiles display. Show places the panel clear of a banner
 * and decides when the close button appears. Hide starts the collecting animation from the totals,
 * clears them and opens the ad-tips popup if a video reply brought text for it.
 */
#include "ads/RewardView.h"

#include <algorithm>

#include "ads/AdHooks.h"
#include "ads/AdSdkInit.h"
#include "ads/InterstitialAd.h"
#include "core/AudioManager.h"
#include "core/Loom.h"
#include "core/MessageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/CurrencyCollect.h"
#include "ui/GameViewTool.h"
#include "ui/UIAniTools.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// What one reward grants.
struct Grant {
  int32_t exp = 0, red = 0, diamond = 0;
  float tjhc = 0;
  // Points into the std::any the grant was read from, so it may be used only while that value
  // lives.
  const RewardVideoCheckBack* video = nullptr;
};

// The held type must match the kind exactly, as std::any_cast converts nothing. A mismatch gives
// no grant, and the caller then credits and shows nothing.
std::optional<Grant> ReadGrant(const std::any& data, RewardType kind) {
  Grant g;
  switch (kind) {
    case RewardType::Red: {
      const auto* red = std::any_cast<NormalGetRed>(&data);
      if (!red || !red->data.Contains("RedMoney") || !red->data.Contains("Exp")) {
        platform::Debug::LogWarning("红包奖励缺少 RedMoney 或 Exp");
        return std::nullopt;
      }
      g.red = red->data.At("RedMoney");
      g.exp = red->data.At("Exp");
      return g;
    }
    case RewardType::Diamond: {
      const auto* d = std::any_cast<AddRewardGetDiamond>(&data);
      if (!d) return std::nullopt;
      // Only the amount named by addRewardType counts: type Diamond with addDiamond 20 and addExp
      // 50 grants 20 diamonds and no experience.
      if (d->addRewardType == static_cast<int32_t>(AddRewardType::Diamond))
        g.diamond = d->addDiamond;
      if (d->addRewardType == static_cast<int32_t>(AddRewardType::Exp)) g.exp = d->addExp;
      return g;
    }
    case RewardType::VideoRewardData: {
      const auto* v = std::any_cast<RewardVideoCheckBack>(&data);
      if (!v) return std::nullopt;
      g.exp = v->Exp;
      g.red = v->Red;
      g.diamond = v->Diamond;
      g.tjhc = v->TJHC;
      g.video = v;
      return g;
    }
    case RewardType::FreeR_D: {
      // int32_t need not be the same type as int on every platform, and any_cast tells them apart,
      // so both are tried.
      if (const auto* n = std::any_cast<int32_t>(&data))
        g.red = *n;
      else if (const auto* i = std::any_cast<int>(&data))
        g.red = *i;
      else
        return std::nullopt;
      return g;
    }
  }
  return std::nullopt;
}

// The ad-tips popup holds the "reward shown" flag down until it closes. The view manager's
// hide listeners fire once for whatever view closes next: re-arm until it is the popup.
void SetShownWhenTipsClose() {
  UIManager::Inst()->AddHideListener([](const std::string& path) {
    if (path == UIPath::TIPSCLICKADVIEW)
      Global::Inst()->sss = true;
    else
      SetShownWhenTipsClose();
  });
}

void MoveY(platform::Transform* t, float y) {
  if (!t) return;
  platform::Vector3 p = t->localPosition();
  t->SetLocalPosition({p.x, y, p.z});
}

// The height `y` limited so the panel's rectangle stays inside its parent's (the screen):
// moved above a banner, the panel may go no further than the screen's edge.
float KeepOnScreen(platform::Transform* panel, float y) {
  auto* rt = dynamic_cast<platform::RectTransform*>(panel);
  auto* parent = rt ? dynamic_cast<platform::RectTransform*>(rt->parent()) : nullptr;
  if (!parent) return y;
  const platform::Rect own = rt->rect(), screen = parent->rect();
  const float above = own.height * (1 - rt->pivot().y), below = own.height * rt->pivot().y;
  const float top = screen.height * (1 - parent->pivot().y),
              bottom = -screen.height * parent->pivot().y;
  // A panel taller than the screen is centred instead. The early return also keeps std::clamp from
  // getting a lower limit above its upper one, which is undefined.
  if (top - bottom < own.height) return (top + bottom) / 2 + (below - above) / 2;
  return std::clamp(y, bottom + below, top - above);
}

}  // namespace

void ShowRewardPopup(std::any data, RewardType kind) {
  // The view manager drops an opening of a view that is already open: hand the reward over.
  if (UIManager::Inst()->IsShow(UIPath::REWARDVIEW))
    MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_GET_REWARD, {std::move(data), kind});
  else
    GameViewTool::Inst()->ShowReward(std::move(data), kind);
}

// ---- the view ----

void RewardView::InitChild() {
  if (auto* tap = gameObject()->GetComponent<platform::Button>())
    tap->onClick.AddListener(platform::Delegate<void()>::Bind<&RewardView::Close>(this));
}

void RewardView::Close() {
  // Taps during the opening animation are ignored.
  if (isUIAnimationComplete) UIManager::Inst()->HideView(UIPath::REWARDVIEW);
}

// ---- the controller ----

RewardViewController::~RewardViewController() = default;

void RewardViewController::InitChild() {
  platform::GameObject* root = gameObject();
  if (platform::GameObject* node = root->FindChild("bg")) bg = node->transform();
  if (platform::GameObject* node = root->FindChild("FX")) {
    fx = node->transform();
    particleFx = node->GetComponent<platform::ParticleEffect>();
  }
  if (platform::GameObject* node = root->FindChild("bg/close")) {
    close_ = node->GetComponent<platform::Button>();
    if (UiUtilData* c = Util()->Get("bg/close"))
      c->AddButtonClick(platform::Delegate<void()>::Bind<&RewardViewController::Close>(this));
  }
  // A tile whose node is absent is logged and still created, so the pointers below are never null;
  // its own methods skip the missing parts.
  auto tile = [root](const char* path) {
    platform::GameObject* node = root->FindChild(path);
    if (!node) platform::Debug::LogError(std::string("RewardView: 缺少 ") + path);
    return std::make_unique<RewardItem>(node);
  };
  expItem = tile("bg/parent/expItem");
  diamondItem = tile("bg/parent/coinItem");
  redItem = tile("bg/parent/redItem");
  chipItem = tile("bg/parent/chipItem");
  tjhcItem = tile("bg/parent/tjhcItem");
  // Init also enters the tile in rewardItems, the list Hide goes through, so only these three are
  // reset when the popup closes.
  expItem->Init(rewardItems);
  diamondItem->Init(rewardItems);
  redItem->Init(rewardItems);
  // The chip and goal tiles are never filled here (the chip reward popup shows those): hidden,
  // so no tile shows a reward that was not granted.
  chipItem->Hide();
  tjhcItem->Hide();
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_GET_REWARD,
                                      MsgCallback::Bind<&RewardViewController::ShowReward>(this));
}

// The binding must name the same method and object as in InitChild to match it; a listener left
// behind would be called on a destroyed controller.
void RewardViewController::OnDestroy() {
  MessageManager::Inst()->RemoveListener(
      EventMsgID::EVENT_GAME_GET_REWARD,
      MsgCallback::Bind<&RewardViewController::ShowReward>(this));
}

void RewardViewController::ShowCloseButton() {
  if (close_) close_->gameObject()->SetActive(true);
}

void RewardViewController::Show() {
  ControllerBase::Show();
  open_ = true;
  hasReward_ = false;
  // Each opening gets its own number, so a delayed task can tell whether it still belongs to the
  // opening that queued it.
  const uint64_t opening = ++openings_;
  if (close_) close_->gameObject()->SetActive(false);
  // Must come before isHaveBanner is read, since asking for a banner can set that flag.
  const int32_t offset = AdSdkInit::Inst()->PlayBannerAndInt();
  if (Global::Inst()->isHaveBanner) {
    // Half the offset, with the sign turned: a top banner pushes the panel down and a bottom one
    // pushes it up. An offset of -300 gives 150; 720 gives -360, then -560 after the extra step,
    // before the screen limit applies.
    float y = static_cast<float>(-(offset / 2));
    if (offset == 720) y -= 200;
    y = KeepOnScreen(bg.get(), y);
    MoveY(bg.get(), y);
    MoveY(fx.get(), y);
  }
  if (InterstitialAd::isInterstitialAdShow) {
    platform::Ref<RewardViewController> self(this);
    Loom::QueueOnMainThread(
        [self, opening](const std::any&) {
          // Closing and reopening within the second would otherwise let the old task reveal the
          // button too early in the new opening.
          if (self && self->open_ && self->openings_ == opening) self->ShowCloseButton();
        },
        {}, 1.0f);
  } else {
    ShowCloseButton();
  }
}

void RewardViewController::ShowReward(const MsgArgs& args) {
  if (args.size() < 2) return;
  const auto kind = TryArgAs<RewardType>(args, 1);
  if (!kind) return;
  // The first reward of an opening drops the video reply kept from an earlier one; later rewards
  // of the same opening leave it in place.
  if (!hasReward_) reward.reset();
  userData_ = &Global::Inst()->userData;
  const std::optional<Grant> grant = ReadGrant(args[0], *kind);
  if (!grant) return;
  hasReward_ = true;
  // The earlier text is copied out before reward is overwritten, and goes back only if the new
  // reply has none of its own.
  if (grant->video) {
    // A second video reward while open keeps the first one's ad-tips content.
    PopupTexts earlier = reward ? reward->popUpContent : PopupTexts{};
    reward = *grant->video;
    if (!reward->popUpContent && earlier) reward->popUpContent = earlier;
    chipItemDatas = grant->video->PieceData;
    chipItemDatasUpdate = grant->video->UpdatePiece;
  }
  // Totals grow over the opening while the balance receives single grants: 10 diamonds and then 5
  // show 15 on the tile, but are credited as 10 and 5.
  exp_ += grant->exp;
  Red += grant->red;
  Diamond += grant->diamond;
  tjhcNum += grant->tjhc;

  if (grant->red != 0) {
    // With cWindow_Delay_UP at 1 the red-envelope sound starts after 1.5 seconds; a reward without
    // red plays its sound at once.
    const float delay = Global::Inst()->gameConfig.cWindow_Delay_UP + 0.5f;
    Loom::QueueOnMainThread(
        [](const std::any&) { AudioManager::Inst()->PlayOnce(ToString(GameAudio::RewardRed)); }, {},
        delay);
  } else {
    AudioManager::Inst()->PlayOnce(ToString(UIAduio::UI_GameReward));
  }

  // Credit only what this reward grants; the HUD redraws when the icons have flown.
  Fram::Utils::ChangeUserDiamond(grant->diamond, false);
  Fram::Utils::ChangeUserRed(grant->red, false);
  Fram::Utils::ChangeUserExp(grant->exp, false);
  Fram::Utils::ChangeUserTJHC(grant->tjhc, false);

  // Every non-zero total is stacked again for each reward, because showing empties the stack.
  // Experience alone is sized at 1.5; if red follows while the popup is open, both tiles are
  // resized to 1.1.
  auto stack = [this](RewardItem* item, int32_t amount) {
    if (amount == 0) return;
    item->RefreshData(amount);
    rewardItemMgr.AddItemData(item);
  };
  stack(expItem.get(), exp_);
  stack(redItem.get(), Red);
  stack(diamondItem.get(), Diamond);
  rewardItemMgr.Show();
  if (particleFx) particleFx->Play();
}

void RewardViewController::Hide() {
  ControllerBase::Hide();
  open_ = false;
  hasReward_ = false;
  // Built from the totals, so this has to happen before they are set to zero below.
  std::vector<AniPra> fly;
  if (exp_ != 0) fly.push_back({CollectType::Exp, 0});
  if (Diamond != 0) fly.push_back({CollectType::Diamond, 0});
  if (Red != 0) fly.push_back({CollectType::Red, 0});
  if (!fly.empty()) UIAniTools::Inst()->PlayUIAnimation(fly);

  Global* g = Global::Inst();
  // Lowered first, then raised either at once or when the tips popup closes. The listener is armed
  // before that popup opens, so its closing cannot be missed.
  g->sss = false;
  if (reward && reward->popUpContent) {
    SetShownWhenTipsClose();
    UIManager::Inst()->ShowViewWithListener(UIPath::TIPSCLICKADVIEW, EventMsgID::EVENT_Tips,
                                            {*reward->popUpContent});
  } else {
    g->sss = true;
  }

  if (close_) close_->gameObject()->SetActive(false);
  for (RewardItem* item : rewardItems) item->Hide();
  exp_ = Red = Diamond = 0;
  tjhcNum = 0;
  // The hook is called whether or not reward holds a video reply, so it has to accept an empty
  // one.
  if (const auto& extra = AdHooks::Get().extraReward) extra(reward);
  if (g->isHaveBanner) AdSdkInit::Inst()->HideBanner(AdSdkInit::Inst()->hideCurrent);

  // The panel goes back to its resting place only after the view's hide time, so it does not jump
  // while still visible. If the popup has opened again by then, the task leaves the position
  // chosen by Show alone.
  float wait = 0;
  if (auto* view = gameObject()->GetComponent<RewardView>()) wait = view->HideDailyTime();
  platform::Ref<RewardViewController> self(this);
  Loom::QueueOnMainThread(
      [self](const std::any&) {
        if (!self || self->open_) return;
        if (self->fx) self->fx->SetLocalPosition(kFxPos);
        if (self->bg) self->bg->SetLocalPosition(kBgPos);
      },
      {}, wait);
}

void RewardViewController::Close() {
  if (particleFx) particleFx->Stop();
  UIManager::Inst()->HideView(UIPath::REWARDVIEW);
}

}  // namespace game
