/*
 * Builds the strip of days, marks each one as signed, current or locked, and moves the current day
 * on after a rewarded video. The view controller attaches the strip component during its own setup
 * and has it create the day items; later openings only redraw them. signWhichDay is read from the
 * shared user data at creation, and the video callback then changes both together. That callback
 * also hides this view and opens the wheel view.
 */
#include "features/daily/SignInView.h"

#include "ads/AdMgr.h"
#include "core/LoadManager.h"
#include "core/TimeUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

using platform::Debug;

// ---- A day ------------------------------------------------------------------------------------

std::string SignInItem::CreateStr(int number) {
  return "第" + std::to_string(number) + "天";
}

void SignInItem::Init(int number) {
  group = platform::Ref<platform::CanvasGroup>(gameObject()->GetComponent<platform::CanvasGroup>());
  img = platform::Ref<platform::Image>(gameObject()->GetComponentInChildren<platform::Image>(true));
  dayText =
      platform::Ref<platform::Text>(gameObject()->GetComponentInChildren<platform::Text>(true));
  if (dayText) dayText->SetText(CreateStr(number));
}

// Sets the look for one state on an item that is reused as the days advance. Every state but
// Signing leaves scale at 1, which undoes the enlargement of a day that was current before.
void SignInItem::RefreshData(SignType signType) {
  float scale = 1;
  switch (signType) {
    case SignType::AlreadySign:
      if (img) {
        img->SetSprite(kSignedSprite);
        img->SetColor(platform::Color::white());
      }
      break;
    case SignType::Signing:
      // Alpha 0 makes the image invisible while its object stays active. The other two states set
      // white again, which brings it back.
      if (img) img->SetColor({1, 1, 1, 0});
      scale = 1.1f;
      break;
    case SignType::CantSign:
      if (img) {
        img->SetSprite(kLockedSprite);
        img->SetColor(platform::Color::white());
      }
      break;
  }
  transform()->SetLocalScale({scale, scale, scale});
}

// ---- The strip --------------------------------------------------------------------------------

void SignInItemViewController::InitItem() {
  // Run once per strip: a second call would add seven more copies and bind the watch button again.
  // The day is zero-based, so 0 stands for the item labelled 1.
  signWhichDay = Global::Inst()->userData.cUserData.gSignInDay;
  auto* scroll = gameObject()->GetComponent<platform::ScrollRect>();
  platform::Transform* content =
      scroll && scroll->content() ? scroll->content() : transform()->Find("Viewport/Content");
  rect = platform::Ref<platform::Transform>(content);
  platform::Transform* templ = transform()->Find("Viewport/Content/Item");
  platform::GameObject* templObj = templ ? templ->gameObject() : nullptr;
  // Without a template in the strip, the day prefab is the template.
  if (!templObj && content) {
    templObj = LoadManager::Inst()->LoadTemplateAndInstantiate(kItemPrefab, content);
    if (templObj) templObj->SetActive(false);
  }
  // Stopping here leaves itemArray empty. RefreshItem skips empty entries, so a later Show has
  // nothing to draw but does not fail.
  if (!templObj) {
    Debug::LogError("签到界面没有天数模板");
    return;
  }
  platform::Transform* parent = templObj->transform()->parent();
  for (int i = 0; i < kDays; ++i) {
    platform::GameObject* copy = platform::Instantiate(templObj, parent);
    // The prefab template was switched off above and its copies start out the same way, so each
    // one is switched on here.
    copy->SetActive(true);
    auto* item = copy->GetOrAddComponent<SignInItem>();
    item->Init(i + 1);
    // Each day sits where the strip's position for it brings it to the middle.
    platform::Vector3 at = copy->transform()->localPosition();
    // Item and content offsets cancel out: the third day sits at x 474 and the content moves to
    // -474 for it, giving 0. Both come from kContentX, so changing an entry moves the day and the
    // scroll position together.
    at.x = -kContentX[i];
    copy->transform()->SetLocalPosition(at);
    itemArray[i] = platform::Ref<SignInItem>(item);
  }
  templObj->SetActive(false);
  SetContentPos(signWhichDay);
  if (platform::Transform* watch =
          transform()->parent() ? transform()->parent()->Find("watchVideo") : nullptr)
    if (auto* btn = watch->gameObject()->GetComponent<platform::Button>())
      btn->onClick.AddListener(
          platform::Delegate<void()>::Bind<&SignInItemViewController::ADFun>(this));
}

void SignInItemViewController::Show() {
  RefreshItem(signWhichDay);
}

// Compares each zero-based position with the current one. With index 2, items 0 and 1 are signed,
// item 2 is the one to sign and items 3 to 6 are locked.
void SignInItemViewController::RefreshItem(int index) {
  for (int i = 0; i < kDays; ++i) {
    if (!itemArray[i]) continue;
    itemArray[i]->RefreshData(i < index    ? SignInItem::SignType::AlreadySign
                              : i == index ? SignInItem::SignType::Signing
                                           : SignInItem::SignType::CantSign);
  }
}

void SignInItemViewController::SetContentPos(int index) {
  // A day outside 0 to 6 has no entry in kContentX, so the strip stays where it is.
  if (!rect || index < 0 || index >= kDays) return;
  platform::Vector3 p = rect->localPosition();
  p.x = kContentX[index];
  rect->SetLocalPosition(p);
}

void SignInItemViewController::ADFun() {
  // The answer comes after this call has returned, so the callback holds its own reference and
  // tests it before use.
  platform::Ref<SignInItemViewController> self(this);
  AdMgr::PlayAD(sEventType::SignIn, VideoRewardCallBackType::Common,
                [self](const RewardVideoCheckBack& answer) {
                  if (self) self->RewardVideoCheckBackFun(answer);
                });
}

void SignInItemViewController::RewardVideoCheckBackFun(const RewardVideoCheckBack&) {
  Debug::Log("签到成功");
  CUserData& data = Global::Inst()->userData.cUserData;
  data.gSignInTime = std::to_string(TimeUtil::GetTimeStamp());
  UIManager::Inst()->HideView(UIPath::SIGNINVIEW);
  GameViewTool::Inst()->ShowTurnTableView();
  data.todayLogined = 1;
  // Moves to the next day and wraps after the seventh: 2 becomes 3, 6 becomes 0. The new value is
  // written back to the user data because InitItem reads it from there. The strip is not redrawn
  // here; the next Show does that.
  signWhichDay = signWhichDay >= kDays - 1 ? 0 : signWhichDay + 1;
  data.gSignInDay = signWhichDay;
}

// ---- The view ---------------------------------------------------------------------------------

void SignInView::InitChild() {
  if (UiUtilData* close = Util()->Get("parent/Close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&SignInView::Close>(this));
}

// Leads on to the wheel while LuckyWheelCount is above 0; at 0 or below it hides the view.
void SignInView::Close() {
  if (Global::Inst()->userData.sUserData.LuckyWheelCount <= 0)
    UIManager::Inst()->HideView(UIPath::SIGNINVIEW);
  else
    GameViewTool::Inst()->ShowTurnTableView();
}

void SignInViewController::InitChild() {
  platform::Transform* strip = transform()->Find("parent/Scroll View");
  if (!strip) {
    Debug::LogError("签到界面没有Scroll View");
    return;
  }
  // The component is stored before InitItem runs. If the strip was not found, items stays empty
  // and Show skips it.
  auto* items_ = strip->gameObject()->GetOrAddComponent<SignInItemViewController>();
  items = platform::Ref<SignInItemViewController>(items_);
  items_->InitItem();
}

void SignInViewController::Show() {
  ControllerBase::Show();
  if (items) items->Show();
}

}  // namespace game
