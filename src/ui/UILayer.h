// The six layers of the UI root and the paths of every view. A path is at once the resource
// name of the view's node tree and the key of all the view manager's bookkeeping.
#pragma once

#include <cstdint>

namespace game {

// Layers in drawing order; each is a child node of the UI root named like its member.
enum class UILayer : int32_t {
  BASE_UI = 0,
  MIDDLE_UI = 1,
  TOP_UI = 2,
  TOP_UI_UP = 3,
  TIP_UI = 4,
  TIP_UP_UI = 5,
  COUNT = 6,  // the number of layers; no node
};

// The member's name ("MIDDLE_UI"), which is also the name of the layer's node; "" for COUNT.
const char* ToString(UILayer layer);

struct UIPath {
  static constexpr const char* UIBase = "UI/";

  static constexpr const char* MAINVIEW = "UI/BASE_UI/MainView";
  static constexpr const char* GAMEVIEW = "UI/BASE_UI/GameView";
  static constexpr const char* ANIMALSUIEVENTVIEW = "UI/BASE_UI/AnimalsUIEventView";

  static constexpr const char* SIGNINVIEW = "UI/MIDDLE_UI/SignInView";
  static constexpr const char* TURNTABLEVIEW = "UI/MIDDLE_UI/TurnTableView";
  static constexpr const char* DAILYREWARDVIEW = "UI/MIDDLE_UI/DailyRewardView";
  static constexpr const char* GENERATECATTLEVIEW = "UI/MIDDLE_UI/GenerateCattleView";
  static constexpr const char* DAILYTASKVIEW = "UI/MIDDLE_UI/DailyTaskView";
  static constexpr const char* COLLECTMONEYVIEW = "UI/MIDDLE_UI/CollectMoneyView";
  static constexpr const char* ADDDIAMONDVIEW = "UI/MIDDLE_UI/AddDiamondView";
  static constexpr const char* ADDREDENVELOPEVIEW = "UI/MIDDLE_UI/AddRedEnvelopeView";
  static constexpr const char* GETREWARDVIEW = "UI/MIDDLE_UI/GetRewardView";
  static constexpr const char* LEVELREWARDVIEW = "UI/MIDDLE_UI/LevelRewardView";
  static constexpr const char* TAKEMONEYRECORDINGVIEW = "UI/MIDDLE_UI/TakeMoneyRecordingView";
  static constexpr const char* USERINFOVIEW = "UI/MIDDLE_UI/UserInfoView";
  static constexpr const char* SHAREIMGPANELVIEW = "UI/MIDDLE_UI/ShareImgPanelView";
  static constexpr const char* FULLSERVERSRECORDINGVIEW = "UI/MIDDLE_UI/FullServiceRecordingView";
  static constexpr const char* CRABVIEW = "UI/MIDDLE_UI/CrabView";
  static constexpr const char* CRABADDREWARDVIEW = "UI/MIDDLE_UI/CrabAddRewardView";
  static constexpr const char* INVITEREWARDVIEW = "UI/MIDDLE_UI/InviteReward";
  static constexpr const char* CHIPVIEW = "UI/MIDDLE_UI/ChipView";
  static constexpr const char* TJHCVIEW = "UI/MIDDLE_UI/TJHCView";
  static constexpr const char* GUIDETJHCREWARDVIEW = "UI/MIDDLE_UI/GuideTJHCRewardView";

  static constexpr const char* SIGNINITEMVIEW = "UI/TOP_UI/SignInItemView";
  static constexpr const char* REWARDVIEW = "UI/TOP_UI/RewardView";
  static constexpr const char* PERSONALRECORDINGVIEW = "UI/TOP_UI/PersonalRecordingView";
  static constexpr const char* CHIPRULEVIEW = "UI/TOP_UI/chipRuleView";
  static constexpr const char* GUIDEENDVIEW = "UI/TOP_UI/GuideEndView";
  static constexpr const char* TURNTABLEREWARDVIEW = "UI/TOP_UI/TurnTableRewardView";
  static constexpr const char* CHIPREWARDVIEW = "UI/TOP_UI/ChipRewardView";

  static constexpr const char* AUTOOPENVIEW = "UI/TOP_UI_UP/AutoOpenView";
  static constexpr const char* VERUPDATEVIEW = "UI/TOP_UI_UP/VerUpdateView";
  static constexpr const char* APVIEW = "UI/TOP_UI_UP/APView";
  static constexpr const char* S2CMSGVIEW = "UI/TOP_UI_UP/S2CMSGView";
  static constexpr const char* PROMPTREFRESHVIEW = "UI/TOP_UI_UP/PromptRefreshView";
  static constexpr const char* S2CMSGTONGYONGVIEW = "UI/TOP_UI_UP/S2CMSGTongYongView";

  static constexpr const char* TIPVIEW = "UI/TIP_UI/TipView";
  static constexpr const char* LOADINGVIEW = "UI/TIP_UI/LoadingView";
  static constexpr const char* MAINVIEWTIPNONET = "UI/TIP_UI/MainViewTipNoNet";

  static constexpr const char* ABNORMALVIEW = "UI/TIP_UP_UI/AbnormalView";
  static constexpr const char* TIPSCLICKADVIEW = "UI/TIP_UP_UI/TipsClickAdView";
  static constexpr const char* PRIVACYAGREEMENTVIEW = "UI/TIP_UP_UI/PrivacyAgreementView";
};

}  // namespace game
