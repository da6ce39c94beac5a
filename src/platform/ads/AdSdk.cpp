#include "platform/ads/AdSdk.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace platform {

AdSdk::AdSdk() {
  if (current_) throw std::logic_error("only one AdSdk may exist at a time");
  engine_ = Engine::Current();
  if (!engine_) throw std::logic_error("AdSdk needs a running Engine");
  hook_ = Delegate<void()>::Bind<&AdSdk::Poll>(this);
  engine_->inputStage() += hook_;
  current_ = this;
}

AdSdk::~AdSdk() {
  if (Engine::Current() == engine_) engine_->inputStage() -= hook_;
  if (current_ == this) current_ = nullptr;
}

void AdSdk::SetLogDebug(bool on) {
  calls_.push_back("SetLogDebug");
  logDebug_ = on;
}

void AdSdk::SetChannel(const std::string& channel) {
  calls_.push_back("SetChannel");
  channel_ = channel;
}

void AdSdk::Init(const std::string& appId, const std::string& appKey) {
  calls_.push_back("Init");
  appId_ = appId;
  appKey_ = appKey;
  initialized_ = true;
}

void AdSdk::SetCustomData(const std::string& placementId, const AdCustomData& data) {
  calls_.push_back("SetCustomData");
  customData_[placementId] = data;
}

void AdSdk::SetRewardedVideoListener(RewardedVideoListener listener) {
  calls_.push_back("SetRewardedVideoListener");
  listener_ = std::move(listener);
}

void AdSdk::LoadRewardedVideo(const std::string& placementId) {
  calls_.push_back("LoadRewardedVideo");
  if (!initialized_) {
    // As the SDK does before its initialisation: the load goes nowhere.
    Debug::LogWarning("ad SDK: rewarded video load before Init");
    return;
  }
  if (script_.noAnswer) return;
  const bool fail = script_.failLoads;
  Later(script_.loadDelayFrames, [this, placementId, fail] {
    if (fail) {
      if (listener_.onLoadFailed) listener_.onLoadFailed(placementId, "no fill");
      return;
    }
    ready_.insert(placementId);
    if (listener_.onLoaded) listener_.onLoaded(placementId);
  });
}

bool AdSdk::IsRewardedVideoReady(const std::string& placementId) const {
  return ready_.count(placementId) > 0;
}

void AdSdk::ShowRewardedVideo(const std::string& placementId) {
  calls_.push_back("ShowRewardedVideo");
  if (!IsRewardedVideoReady(placementId)) {
    Later(1, [this, placementId] {
      if (listener_.onLoadFailed) listener_.onLoadFailed(placementId, "not ready");
    });
    return;
  }
  ready_.erase(placementId);  // a video plays once
  const bool skip = script_.skipVideo;
  Later(1, [this, placementId] {
    if (listener_.onShown) listener_.onShown(placementId);
  });
  Later(2, [this, placementId, skip] {
    if (!skip && listener_.onReward) listener_.onReward(placementId);
    if (listener_.onClosed) listener_.onClosed(placementId);
  });
}

AdCustomData AdSdk::customData(const std::string& placementId) const {
  auto it = customData_.find(placementId);
  return it == customData_.end() ? AdCustomData{} : it->second;
}

size_t AdSdk::CountOf(std::string_view call) const {
  return static_cast<size_t>(std::count(calls_.begin(), calls_.end(), call));
}

void AdSdk::Later(int delay, std::function<void()> run) {
  pending_.push_back({Time::frameCount(), std::max(1, delay), std::move(run)});
}

void AdSdk::Poll() {
  if (pending_.empty()) return;
  const int now = Time::frameCount();
  std::vector<Pending> due, later;
  for (auto& p : pending_) (now - p.queuedAt >= p.delay ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  for (auto& p : due) p.run();
}

}  // namespace platform
