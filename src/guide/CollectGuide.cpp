/*
 * Registers three guide steps whose handlers share one pattern: change the views at once, then,
 * after a delay, point the guide at the next button. The tier found by OpenCollectView is kept in
 * collectMoneyItem, and CollectMoney withdraws through it, so the steps must run in order.
 */
#include "guide/CollectGuide.h"

#include "features/CollectMoneyItem.h"
#include "guide/GuideCenter.h"
#include "hud/GameView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {
namespace {}  // namespace

// The handlers hold a plain this, so the object must live as long as the center may call them;
// GuideCenter owns it.
CollectGuide::CollectGuide(GuideCenter& center) {
  using namespace std::placeholders;
  center.AddGuide(GuideID::GUIDE_CLICK_CLOSEREWARD,
                  std::bind(&CollectGuide::CloseReward, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_TOCOLLECTMONEY,
                  std::bind(&CollectGuide::OpenCollectView, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_COLLECTMONEY,
                  std::bind(&CollectGuide::CollectMoney, this, _1));
}

// Step 8: the popups go; the HUD's withdrawal button.
bool CollectGuide::CloseReward(const std::string&) {
  UIManager::Inst()->HideView(UIPath::GETREWARDVIEW);
  UIManager::Inst()->HideView(UIPath::REWARDVIEW);
  guide::After(2.5f, [] {
    // Looked up when the delay ends, as the HUD may have gone by then.
    auto* hud = UIManager::Inst()->GetViewObject<GameView>(UIPath::GAMEVIEW);
    if (hud) guide::Point(hud->redBtn());
  });
  return true;
}

// Step 9: the withdrawal view; its first tier's button.
bool CollectGuide::OpenCollectView(const std::string&) {
  UIManager::Inst()->ShowView(UIPath::COLLECTMONEYVIEW);
  // The delayed call writes a member through this; the token expires with the object and stops the
  // call.
  std::weak_ptr<int> alive = alive_;
  guide::After(2, [this, alive] {
    if (alive.expired()) return;
    platform::GameObject* view = UIManager::Inst()->GetViewObject(UIPath::COLLECTMONEYVIEW);
    if (!view) return;
    // Only the first item found is used; the break ends the loop.
    for (CollectMoneyItem* item : view->GetComponentsInChildren<CollectMoneyItem>()) {
      collectMoneyItem = platform::Ref<CollectMoneyItem>(item);
      guide::Point(item->rewardBtn.get());
      break;
    }
  });
  return true;
}

// Step 10: the withdrawal; then the treasure-bowl guide or the end.
bool CollectGuide::CollectMoney(const std::string&) {
  // If the view or its items were not found the withdrawal is skipped, but the guide still moves
  // on.
  if (collectMoneyItem) collectMoneyItem->CollectFunction();
  if (Global::Inst()->userData.sUserData.checkJbpTjhcShowUser == 1) {
    // The views are swapped after 2 s and the button is pointed at 1 s later, 3 s in total.
    guide::After(2, [] {
      UIManager::Inst()->HideView(UIPath::COLLECTMONEYVIEW);
      UIManager::Inst()->ShowView(UIPath::GUIDETJHCREWARDVIEW);
      guide::After(
          1, [] { guide::Point(guide::ViewPart(UIPath::GUIDETJHCREWARDVIEW, "bg/rewardBtn")); });
    });
  } else {
    UIManager::Inst()->ShowView(UIPath::GUIDEENDVIEW, UILayer::TOP_UI);
  }
  return true;
}

}  // namespace game
