#include "guide/NewGuide.h"

#include "ads/AdMgr.h"
#include "ads/RewardView.h"
#include "features/chips/ChipItemDataMgr.h"
#include "features/chips/ChipRewardView.h"
#include "guide/GuideCenter.h"
#include "guide/GuideController.h"
#include "guide/GuideView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {
namespace {

constexpr float kShowSeconds = 2.5f;

void SetChipCloseShown(bool shown) {
  platform::GameObject* view = UIManager::Inst()->GetViewObject(UIPath::CHIPREWARDVIEW);
  if (platform::GameObject* close = view ? view->FindChild("bg/close") : nullptr)
    close->SetActive(shown);
}

// The chip popup with `tjhc` and a list as long as the reward's whose first entry is `first`.
void ShowChips(const RewardVideoCheckBack& reward, float tjhc,
               const std::optional<PieceRecord>& first) {
  RewardVideoCheckBack shown;
  shown.TJHC = tjhc;
  shown.PieceData.assign(reward.PieceData.size(), std::nullopt);
  if (!shown.PieceData.empty()) shown.PieceData[0] = first;
  GameViewTool::Inst()->ShowChipReward(shown);
}

RewardVideoCheckBack ChipsToShow(const RewardVideoCheckBack& reward) {
  RewardVideoCheckBack shown = reward;
  // A guide played again is paid without chips: the pieces and the money the player already
  // holds are shown instead of an empty popup.
  if (shown.TJHC == 0) shown.TJHC = Global::Inst()->userData.sUserData.TJHC;
  bool anyPiece = false;
  for (const auto& piece : shown.PieceData) anyPiece = anyPiece || piece.has_value();
  if (anyPiece) return shown;
  shown.PieceData.clear();
  for (const ChipData& held : ChipItemDataMgr::Inst().ChipDatas()) {
    if (held.pieces <= 0) continue;
    PieceRecord record;
    record.id = std::to_string(held.id);
    record.pieces = std::to_string(held.pieces);
    record.piecesMax = std::to_string(held.piecesMax);
    record.category = held.category;
    record.url = held.url;
    record.title = held.title;
    record.amount = std::to_string(held.amount);
    record.content = held.content;
    shown.PieceData.push_back(record);
  }
  return shown;
}

}  // namespace

NewGuide::NewGuide(GuideCenter& center) {
  using namespace std::placeholders;
  center.AddGuide(GuideID::GUIDE_CLICK_GAOJIREWARD, std::bind(&NewGuide::ReWardGJ, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_CLOSEREWARDGAOJI,
                  std::bind(&NewGuide::CloseReward, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_TJHC, std::bind(&NewGuide::OpenTJHC, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_CLOSETJHC, std::bind(&NewGuide::CloseTJHC, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_JBP, std::bind(&NewGuide::OpenJBP, this, _1));
  center.AddGuide(GuideID::GUIDE_CLICK_CHIP, std::bind(&NewGuide::ClickOneChip, this, _1));
  center.AddGuide(GuideID::GUIDE_CloseRule, std::bind(&NewGuide::CloseRule, this, _1));
}

// Step 11: the video for the first pieces.
bool NewGuide::ReWardGJ(const std::string&) {
  std::weak_ptr<int> alive = alive_;
  const bool started = AdMgr::PlayAD(
      sEventType::PieceFirstVideo, VideoRewardCallBackType::Guide,
      [alive](const RewardVideoCheckBack& reward) {
        if (alive.expired()) return;
        if (GuideController* c = GuideController::Inst()) c->StartCoroutine(RewardSequence(reward));
      },
      [alive] {
        // Refused, lost, or closed early: the reward button again.
        if (alive.expired()) return;
        guide::RetryStep(static_cast<int>(GuideID::GUIDE_CLICK_GAOJIREWARD), [] {
          guide::Point(guide::ViewPart(UIPath::GUIDETJHCREWARDVIEW, "bg/rewardBtn"));
        });
      });
  if (!started) guide::Point(guide::ViewPart(UIPath::GUIDETJHCREWARDVIEW, "bg/rewardBtn"));
  return started;
}

platform::Routine NewGuide::RewardSequence(RewardVideoCheckBack reward) {
  // The TJHC money the server granted is the player's as well (the plain popup credits only
  // the currencies it shows).
  if (reward.TJHC != 0) Fram::Utils::ChangeUserTJHC(reward.TJHC, false);
  // 1. The currencies alone.
  RewardVideoCheckBack plain;
  plain.Red = reward.Red;
  plain.Exp = reward.Exp;
  plain.Diamond = reward.Diamond;
  ShowRewardPopup(plain, RewardType::VideoRewardData);
  co_await platform::WaitForSeconds{kShowSeconds};
  UIManager::Inst()->HideView(UIPath::REWARDVIEW);
  // 2. The TJHC money, with as many empty pieces; with no pieces to follow it stays open.
  const RewardVideoCheckBack chips = ChipsToShow(reward);
  const size_t pieces = std::min<size_t>(4, chips.PieceData.size());
  ShowChips(chips, chips.TJHC, std::nullopt);
  SetChipCloseShown(pieces == 0);
  if (pieces != 0) {
    co_await platform::WaitForSeconds{kShowSeconds};
    UIManager::Inst()->HideView(UIPath::CHIPREWARDVIEW);
  }
  // 3. and 4. The first four pieces one by one; the fourth stays, with its close button.
  for (size_t i = 0; i < pieces; ++i) {
    ShowChips(chips, 0, chips.PieceData[i]);
    SetChipCloseShown(i + 1 == pieces);
    if (i + 1 == pieces) break;
    co_await platform::WaitForSeconds{kShowSeconds};
    UIManager::Inst()->HideView(UIPath::CHIPREWARDVIEW);
  }
  // 5. The guide button on its close button.
  co_await platform::WaitForSeconds{2};
  if (GuideController* c = GuideController::Inst())
    if (c->guideView())
      if (NewGuide* self = c->guideView()->guideCenter()->newGuide())
        self->rewardView = platform::Ref<ChipRewardView>(
            UIManager::Inst()->GetViewObject<ChipRewardView>(UIPath::CHIPREWARDVIEW));
  guide::Point(guide::ViewPart(UIPath::CHIPREWARDVIEW, "bg/close"));
}

// Step 12: the reward popups go; the HUD's TJHC button.
bool NewGuide::CloseReward(const std::string&) {
  UIManager::Inst()->HideView(UIPath::GUIDETJHCREWARDVIEW);
  UIManager::Inst()->HideView(UIPath::CHIPREWARDVIEW);
  guide::After(2.5f, [] { guide::Point(guide::HudPart("tjhcBtn")); });
  return true;
}

// Step 13: the TJHC view; its close button.
bool NewGuide::OpenTJHC(const std::string&) {
  UIManager::Inst()->ShowView(UIPath::TJHCVIEW);
  guide::After(2, [] { guide::Point(guide::ViewPart(UIPath::TJHCVIEW, "parent/Close")); });
  return true;
}

// Step 14: closes it; the HUD's chip button.
bool NewGuide::CloseTJHC(const std::string&) {
  UIManager::Inst()->HideView(UIPath::TJHCVIEW);
  guide::After(2.5f, [] { guide::Point(guide::HudPart("ChipBtn")); });
  return true;
}

// Step 15: the chip view; its rule button.
bool NewGuide::OpenJBP(const std::string&) {
  UIManager::Inst()->ShowView(UIPath::CHIPVIEW, UILayer::MIDDLE_UI);
  guide::After(1, [] { guide::Point(guide::ViewPart(UIPath::CHIPVIEW, "parent/RuleBtn")); });
  return true;
}

// Step 16: the rules; their close button.
bool NewGuide::ClickOneChip(const std::string&) {
  UIManager::Inst()->ShowView(UIPath::CHIPRULEVIEW, UILayer::TOP_UI);
  guide::After(3.5f, [] { guide::Point(guide::ViewPart(UIPath::CHIPRULEVIEW, "parent/Close")); });
  return true;
}

// Step 17: closes them; the end view ends the guide.
bool NewGuide::CloseRule(const std::string&) {
  UIManager::Inst()->HideView(UIPath::CHIPRULEVIEW);
  UIManager::Inst()->ShowView(UIPath::GUIDEENDVIEW, UILayer::TOP_UI);
  return true;
}

}  // namespace game
