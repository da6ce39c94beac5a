/*
 * Wires the HUD's feature buttons, picks what opens when the HUD starts, and runs the show and
 * hide cycle of the rewarded-video button. InitChild collects the video button's parts before
 * InitBtn, which may start the cycle at once, and InitGame then opens a view or starts the guide.
 * In the cycle FadeAdBtn hides the button and arms a timer, the timer shows it again, and
 * AttentionLoop wiggles it until a finished video leads back to FadeAdBtn. The handles showLater_
 * and btnCo_ keep one timer and one wiggle alive at a time.
 */
#include "hud/GameViewController.h"

#include "ads/AdMgr.h"
#include "core/TimeUtil.h"
#include "hud/HudHooks.h"
#include "net/WXLogin.h"
#include "platform/tween/Tweens.h"
#include "session/GameManager.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {

constexpr float kAttentionSeconds = 8;  // the button wiggles this long …
constexpr float kRestSeconds = 6;       // … then rests this long
// Returned by GetBtnTrans when there is nothing to point at. It is an ordinary vector, so a caller
// has to compare against it before using the result as a place.
const platform::Vector3 kNoTarget{9999999, 9999999, 9999999};

}  // namespace

void GameViewController::InitChild() {
  ExtendUtil::ButtonAction(gameObject(), "BackBtn",
                           UIAction::Bind<&GameViewController::Back>(this));
  if (platform::GameObject* ad = gameObject()->FindChild("ADRewardBtn")) {
    adRewardBtn_ = platform::Ref<platform::GameObject>(ad);
    // The cycle hides the button through this group, so one is added when the resource has none.
    auto* group = ad->GetOrAddComponent<platform::CanvasGroup>();
    adGroup_ = platform::Ref<platform::CanvasGroup>(group);
    if (auto* rect = dynamic_cast<platform::RectTransform*>(ad->transform())) {
      adRect_ = platform::Ref<platform::RectTransform>(rect);
      // Taken before any motion has run, since Fade puts the button back here after each hide.
      adBtnPosition_ = rect->anchoredPosition();
    }
    // The button's motions are played by its cycle only ("Custom" play type): marked to play
    // on show or hide they would become the whole HUD's, which would then wait for them.
    using Type = UIAnimation::AnimationType;
    using Play = UIAnimation::AnimationPlayType;
    // An explicit PlayOnShow or PlayOnHide decides first; a Custom motion is sorted by its
    // animation type. If two motions fall into the same role, the later one wins.
    for (UIAnimation* motion : ad->GetComponents<UIAnimation>()) {
      // Depends on the order of the enum: types before PopOut are entrances, and those from PopOut
      // up to but not including Custom are exits. A type inserted in the wrong place would change
      // its role.
      const bool entrance = motion->ChoseAnimationType < Type::PopOut;
      const bool exit =
          motion->ChoseAnimationType >= Type::PopOut && motion->ChoseAnimationType < Type::Custom;
      if (motion->PlayType == Play::PlayOnShow || (motion->PlayType == Play::Custom && entrance))
        adBtnShowUIAnimation = platform::Ref<UIAnimation>(motion);
      else if (motion->PlayType == Play::PlayOnHide || (motion->PlayType == Play::Custom && exit))
        adBtnHideUIAnimation = platform::Ref<UIAnimation>(motion);
    }
    ExtendUtil::ButtonAction(ad, UIAction::Bind<&GameViewController::GetRewardFun>(this));
  }
  // Must follow the block above: InitBtn can reach Fade, which uses the group, the rect and the
  // stored position.
  InitBtn();
  InitGame();
}

void GameViewController::InitBtn() {
  const UserInfoSheet& user = Global::Inst()->userData.sUserData;
  if (platform::GameObject* chip = gameObject()->FindChild("ChipBtn")) {
    // The press is bound even when the button starts hidden, so activating the object later is
    // enough to make it work.
    chip->SetActive(user.checkJbpTjhcShowUser == 1);
    ExtendUtil::ButtonAction(chip, UIAction::Bind<&GameViewController::OpenChip>(this));
  }
  ExtendUtil::ButtonAction(gameObject(), "taskBtn",
                           UIAction::Bind<&GameViewController::OpenTask>(this));
  if (platform::GameObject* daily = gameObject()->FindChild("DailyRewardBtn")) {
    daily->SetActive(Global::Inst()->gameConfig.cDailyOpen == 1);
    ExtendUtil::ButtonAction(daily, UIAction::Bind<&GameViewController::OpenDailyReward>(this));
  }
  ExtendUtil::ButtonAction(gameObject(), "TurnTableBtn",
                           UIAction::Bind<&GameViewController::OpenTurnTable>(this));
  ExtendUtil::ButtonAction(gameObject(), "userData/exp",
                           UIAction::Bind<&GameViewController::OpenUserInfo>(this));
  DoADBtnAnimation();
}

// Ends in one of three ways. Players with the chip feature who finished the guide get the chip
// view; other players who finished it get at most one popup; everyone still in the guide falls
// through to startGuide at the end. The hooks are optional, so each is tested before it is called.
void GameViewController::InitGame() {
  Global* g = Global::Inst();
  const UserInfoSheet& user = g->userData.sUserData;
  HudHooks& hooks = HudHooks::Get();
  const bool guideOver = Fram::Utils::GuideIsOver();
  if (user.checkJbpTjhcShowUser != 0) {
    if (hooks.initChips) hooks.initChips();
    if (guideOver) {
      GameViewTool::Inst()->ShowChipView();
      if (TimeUtil::IsNextDay()) g->userData.cUserData.todayLogined = 0;
      return;
    }
    if (hooks.getChipServerData) hooks.getChipServerData(false);
  } else if (guideOver) {
    // The day change first: on the first start of a new day yesterday's sign-in must not
    // count as today's.
    if (TimeUtil::IsNextDay()) g->userData.cUserData.todayLogined = 0;
    GameManager* session = GameManager::Inst();
    // Sign-in goes before the wheel, and isOpen suppresses both. With todayLogined at 1 and
    // LuckyWheelCount at 3 the wheel opens; with todayLogined at 0 it is the sign-in view,
    // whatever the wheel count.
    if (!session->isOpen) {
      if (g->userData.cUserData.todayLogined == 0)
        UIManager::Inst()->ShowMidView(UIPath::SIGNINVIEW);
      else if (user.LuckyWheelCount > 0)
        UIManager::Inst()->ShowMidView(UIPath::TURNTABLEVIEW);
    }
    return;
  }
  // The guide starts where the player left it.
  if (hooks.startGuide) hooks.startGuide(user.NewUserCount);
}

// ---- The rewarded-video button ------------------------------------------------------------

void GameViewController::DoADBtnAnimation() {
  // Before the guide is over the button keeps its resource's look and has no cycle.
  if (Fram::Utils::GuideIsOver()) FadeAdBtn(false);
}

// Hides the button, with its motion or at once, and in both cases schedules the next showing.
// Without a hide motion, true behaves like false.
void GameViewController::FadeAdBtn(bool isPlayAni) {
  if (isPlayAni && adBtnHideUIAnimation) {
    // Not pressable while it goes, gone when the motion ends; the attention wiggle stops so
    // the two do not pull at the button's scale (the next showing starts it again).
    if (adGroup_) adGroup_->SetInteractable(false);
    if (btnCo_) StopCoroutine(btnCo_);
    platform::Tweens::Kill(adRewardBtn_->transform());
    // Set before the motion starts, so that its end cannot be missed; Fade then does the actual
    // hiding.
    adBtnHideUIAnimation->SetAnimationFinishCallBack(
        platform::TweenCallback::Bind<&GameViewController::Fade>(this));
    adBtnHideUIAnimation->PlayAnimation();
  } else {
    Fade();
  }
  // Replaces a timer still pending from an earlier call, which would otherwise bring the button
  // back too soon. The wait counts from here, not from the end of the hide motion: with a cycle
  // time of 30 the button returns 30 seconds after this call.
  if (showLater_) StopCoroutine(showLater_);
  showLater_ = StartCoroutine(
      ShowAdButtonLater(static_cast<float>(Global::Inst()->gameConfig.reward_ad_button_cycletime)));
}

// The object stays active and is only made transparent and untouchable. Scale and position are
// reset because the motions and the wiggle can leave both changed.
void GameViewController::Fade() {
  // Shown again by its show motion, or at its own size when it has none.
  if (adRewardBtn_) adRewardBtn_->transform()->SetLocalScale(platform::Vector3::one());
  if (adGroup_) {
    adGroup_->SetAlpha(0);
    adGroup_->SetInteractable(false);
    adGroup_->blocksRaycasts = false;
  }
  if (adRect_) adRect_->SetAnchoredPosition(adBtnPosition_);
}

platform::Routine GameViewController::ShowAdButtonLater(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  InvokeStartAniFun();
}

// The group is restored before the show motion, which would otherwise play on a transparent
// button.
void GameViewController::InvokeStartAniFun() {
  if (adGroup_) {
    adGroup_->SetAlpha(1);
    adGroup_->SetInteractable(true);
    adGroup_->blocksRaycasts = true;
  }
  if (adBtnShowUIAnimation) {
    // A wiggle left from the previous showing would fight the show motion over the scale. The new
    // one starts from the finish callback.
    if (btnCo_) StopCoroutine(btnCo_);
    adBtnShowUIAnimation->SetAnimationFinishCallBack(
        platform::TweenCallback::Bind<&GameViewController::StartAniCo>(this));
    adBtnShowUIAnimation->PlayAnimation();
  } else {
    StartAniCo();
  }
}

// Reached from the show motion's end or directly when there is none. Stopping the old loop first
// keeps a single wiggle on the button.
void GameViewController::StartAniCo() {
  if (btnCo_) StopCoroutine(btnCo_);
  btnCo_ = StartCoroutine(AttentionLoop());
}

// Repeats a 14 second round, 8 of wiggling and 6 of rest, until it is stopped or the button is
// gone. The reference is tested again after each wait, because the button can be destroyed while
// the routine is suspended.
platform::Routine GameViewController::AttentionLoop() {
  attention_ = false;
  for (;;) {
    if (!adRewardBtn_) co_return;
    attention_ = true;
    platform::Transform* t = adRewardBtn_->transform();
    // 8 / 0.25 gives 32 loops, and with Yoyo two loops make one pulse: 16 pulses that fill the
    // wait below exactly. The even count also ends the tween at the size it began with.
    platform::Tweens::DOScale(t, 1.1f, 0.25f)
        .SetLoops(int(kAttentionSeconds / 0.25f), platform::LoopType::Yoyo);
    co_await platform::WaitForSeconds{kAttentionSeconds};
    if (!adRewardBtn_) co_return;
    attention_ = false;
    // Frame timing can leave the tween slightly unfinished after the wait, so it is killed before
    // the one-second return to size 1, which fits inside the rest.
    platform::Tweens::Kill(t);
    platform::Tweens::DOScale(t, 1.f, 1.f);
    co_await platform::WaitForSeconds{kRestSeconds};
  }
}

// Judged by the alpha, since the object stays active while hidden. Without a group the answer is
// false.
bool GameViewController::adButtonShown() const {
  return adGroup_ && adGroup_->alpha() > 0.5f;
}

// Passes only the callback for a granted reward, so after a refused or abandoned video the button
// stays as it is and can be pressed again.
void GameViewController::GetRewardFun() {
  AdMgr::PlayAD(sEventType::UIRewardVideo, VideoRewardCallBackType::Common,
                [this](const RewardVideoCheckBack& result) { CallBackFun(result); });
}

// The reward itself is not used here; its arrival just sends the button away until the next cycle.
void GameViewController::CallBackFun(const RewardVideoCheckBack&) {
  FadeAdBtn(true);
}

// ---- Openers ------------------------------------------------------------------------------

platform::Vector3 GameViewController::GetBtnTrans() const {
  const UserInfoSheet& user = Global::Inst()->userData.sUserData;
  // Unused wheel spins take priority over daily reward queries. With LuckyWheelCount at 0 and
  // QueryTimes at 2 the target is DailyRewardBtn; with both at 0 there is none.
  const char* target = user.LuckyWheelCount > 0 ? "TurnTableBtn"
                       : user.QueryTimes > 0    ? "DailyRewardBtn"
                                                : nullptr;
  if (!target) return kNoTarget;
  platform::GameObject* node = gameObject()->FindChild(target);
  return node ? node->transform()->position() : kNoTarget;
}

// Replaces the base view, whereas the openers below put a view on the middle layer over the HUD.
void GameViewController::Back() {
  UIManager::Inst()->ShowBaseView(UIPath::MAINVIEW);
}

void GameViewController::OpenChip() {
  UIManager::Inst()->ShowMidView(UIPath::CHIPVIEW);
}

void GameViewController::OpenTask() {
  UIManager::Inst()->ShowMidView(UIPath::DAILYTASKVIEW);
}

void GameViewController::OpenDailyReward() {
  UIManager::Inst()->ShowMidView(UIPath::DAILYREWARDVIEW);
}

void GameViewController::OpenTurnTable() {
  UIManager::Inst()->ShowMidView(UIPath::TURNTABLEVIEW);
}

// The listener gets the head image first and the nickname second, so the order matters to whoever
// reads them by position.
void GameViewController::OpenUserInfo() {
  WXLogin* login = WXLogin::Inst();
  UIManager::Inst()->ShowViewWithListener(UIPath::USERINFOVIEW, EventMsgID::EVENT_GAME_GETUSERICON,
                                          {login->GetHeadImg(), login->GetWxNickName()});
}

}  // namespace game
