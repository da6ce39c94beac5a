/*
 * Looks up the ad ids in the client settings on each call, without keeping a copy, and holds one
 * process-wide map of custom data that callers edit in place.
 */
#include "ads/AdUnitIds.h"

#include "core/ProcessState.h"
#include "state/ClientSettings.h"
#include "state/Global.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { AdUnitIds::ResetForTests(); });
}  // namespace

namespace {

std::map<std::string, std::string> StartingCustomData() {
  return {{"quality", ""}, {"riskLevel", ""}};
}

}  // namespace

std::string AdUnitIds::AppId() {
  return ClientSettings::Get().String("adAppId");
}
std::string AdUnitIds::AppKey() {
  return ClientSettings::Get().String("adAppKey");
}

std::map<int32_t, std::string> AdUnitIds::bannerInfo() {
  return {{static_cast<int32_t>(BannerHeightType::Long),
           ClientSettings::Get().String("adBannerPlacementId")}};
}

std::string AdUnitIds::InterstitialPlacementId() {
  return ClientSettings::Get().String("adInterstitialPlacementId");
}

std::string AdUnitIds::FullScreenPlacementId() {
  return ClientSettings::Get().String("adFullScreenPlacementId");
}

// Read from the player record at the moment of the call, so the result can differ before and after
// the record is filled; a caller that stores it keeps the older id.
std::string AdUnitIds::RewardPlacementId() {
  const std::string& position = Global::Inst()->userData.sUserData.PositionId;
  return position.empty() ? GetRewardPlacementId() : position;
}

std::string AdUnitIds::GetRewardPlacementId() {
  return ClientSettings::Get().String("adRewardPlacementId");
}

// Built on the first call and returned by reference: a change by one caller is seen by the next.
std::map<std::string, std::string>& AdUnitIds::customData() {
  static std::map<std::string, std::string> data = StartingCustomData();
  return data;
}

void AdUnitIds::ResetForTests() {
  customData() = StartingCustomData();
}

}  // namespace game
