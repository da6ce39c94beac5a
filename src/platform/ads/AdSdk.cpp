/*
 * Plays the part of an ad SDK inside the engine: loads, shows, clicks and closings follow the
 * settings in script_ and the player's input. The game's calls only change state or queue work
 * under one mutex. Poll, hooked to the engine's input stage, then moves everything on by a frame:
 * it runs the queued steps that are due, advances the video and the interstitial, and matches the
 * overlays and banner strips to the new state. Listener callbacks gather in outbox_ and are handed
 * to the callback thread after the mutex is released.
 */
#include "platform/ads/AdSdk.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ads/BannerStrip.h"
#include "platform/ads/CallbackThread.h"
#include "platform/ads/VideoOverlay.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace platform {

namespace {

std::string StatusText(bool loading, bool ready) {
  return std::string("{\"isLoading\":") + (loading ? "true" : "false") +
         ",\"isReady\":" + (ready ? "true" : "false") + "}";
}

}  // namespace

// Needs a running engine and no other AdSdk. current_ is set last, so a constructor that throws
// leaves no pointer to a half-built object.
AdSdk::AdSdk() {
  if (current_) throw std::logic_error("only one AdSdk may exist at a time");
  engine_ = Engine::Current();
  if (!engine_) throw std::logic_error("AdSdk needs a running Engine");
  thread_ = std::make_unique<CallbackThread>();
  hook_ = Delegate<void()>::Bind<&AdSdk::Poll>(this);
  engine_->inputStage() += hook_;
  current_ = this;
}

AdSdk::~AdSdk() {
  // The hook is removed only while the same engine is still current; otherwise engine_ may point
  // to one that is gone.
  if (Engine::Current() == engine_) engine_->inputStage() -= hook_;
  // The overlays and strips hold callbacks that capture this object, so they go while its members
  // still exist.
  overlay_.reset();
  interOverlay_.reset();
  bannerStrips_.clear();
  thread_.reset();
  if (current_ == this) current_ = nullptr;
}

// ---- set-up ----

void AdSdk::Note(const char* call) {
  calls_.push_back(call);
}

void AdSdk::SetLogDebug(bool on) {
  std::lock_guard lock(mutex_);
  Note("SetLogDebug");
  logDebug_ = on;
}

void AdSdk::SetChannel(const std::string& channel) {
  std::lock_guard lock(mutex_);
  Note("SetChannel");
  channel_ = channel;
}

void AdSdk::Init(const std::string& appId, const std::string& appKey) {
  std::lock_guard lock(mutex_);
  Note("Init");
  appId_ = appId;
  appKey_ = appKey;
  initialized_ = true;
}

void AdSdk::SetCustomData(const std::string& placementId, const AdCustomData& data) {
  std::lock_guard lock(mutex_);
  Note("SetCustomData");
  customData_[placementId] = data;
}

// ---- rewarded videos ----

void AdSdk::SetRewardedVideoListener(RewardedVideoListener listener) {
  std::lock_guard lock(mutex_);
  Note("SetRewardedVideoListener");
  listener_ = std::move(listener);
}

void AdSdk::LoadRewardedVideo(const std::string& placementId, const AdExtra& extra) {
  std::lock_guard lock(mutex_);
  Note("LoadRewardedVideo");
  // Kept even when the load goes nowhere, so lastLoadExtra tells what was asked for last.
  loadExtra_[placementId] = extra;
  if (!initialized_) {
    // As the SDK does before its initialisation: the load goes nowhere.
    Debug::LogWarning("ad SDK: rewarded video load before Init");
    return;
  }
  // Leaves before loading_ is touched, so the status shows neither loading nor ready.
  if (script_.noAnswer) return;
  loading_.insert(placementId);
  // The outcome is fixed when the load is asked for; changing the script while it waits doesn't
  // alter this answer.
  const bool fail = script_.failLoads;
  // Runs from Poll with the mutex held, so it touches the sets without locking. The listener, in
  // contrast, is read only then, so one set while the load was waiting still gets the answer.
  Later(script_.loadDelayFrames, [this, placementId, fail] {
    loading_.erase(placementId);
    if (!fail) ready_.insert(placementId);
    DeliverLoadAnswer(placementId, fail, listener_.onLoaded, listener_.onLoadFailed);
  });
}

bool AdSdk::IsRewardedVideoReady(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  return ready_.count(placementId) > 0;
}

std::string AdSdk::RewardedVideoStatus(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  return StatusText(loading_.count(placementId) > 0, ready_.count(placementId) > 0);
}

void AdSdk::ShowRewardedVideo(const std::string& placementId) {
  std::lock_guard lock(mutex_);
  Note("ShowRewardedVideo");
  const AdCallbackInfo info = InfoFor(placementId);
  // A refused show leaves a playing video alone and answers a frame later with onPlayFailed. A
  // running video takes precedence as the reason; a show failed by the script is reported as "not
  // ready" and keeps the loaded video.
  if (!ready_.count(placementId) || video_.phase != Phase::None || script_.failShows) {
    const char* why = video_.phase != Phase::None ? "another video plays" : "not ready";
    Later(1, [this, info, why] {
      Deliver([l = listener_.onPlayFailed, info, why] {
        if (l) l("4002", why, info);
      });
    });
    return;
  }
  ready_.erase(placementId);  // a video plays once
  video_ = {};
  video_.phase = Phase::Starting;
  video_.info = info;
  video_.scriptedClicks = script_.clicksPerVideo;
  // With skipVideo the close is asked for before the start: the first Poll reports onPlayStart,
  // the next one onClosed with rewarded false, and no reward comes between.
  video_.closeAsked = script_.skipVideo;
}

// ---- banners ----

void AdSdk::SetBannerListener(AdListener listener) {
  std::lock_guard lock(mutex_);
  Note("SetBannerListener");
  bannerListener_ = std::move(listener);
}

void AdSdk::LoadBanner(const std::string& placementId, const AdExtra& extra) {
  std::lock_guard lock(mutex_);
  Note("LoadBanner");
  loadExtra_[placementId] = extra;
  if (!initialized_ || script_.noAnswer) return;
  Banner& b = banners_[placementId];
  // A banner that is shown or hidden is already loaded, so the request gives no answer; its new
  // extra has been stored all the same.
  if (b.state == BannerState::Shown || b.state == BannerState::Hidden) return;
  b.state = BannerState::Loading;
  const bool fail = script_.failLoads;
  Later(script_.loadDelayFrames, [this, placementId, fail] {
    Banner& banner = banners_[placementId];
    // A banner removed while loading, and not loaded again, is None by now, and its late answer is
    // dropped.
    if (banner.state != BannerState::Loading) return;
    banner.state = fail ? BannerState::None : BannerState::Ready;
    DeliverLoadAnswer(placementId, fail, bannerListener_.onLoaded, bannerListener_.onLoadFailed);
  });
}

std::string AdSdk::BannerStatus(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(placementId);
  // A placement never loaded reads as None. Shown and Hidden count as ready too, since the banner
  // is still loaded.
  const BannerState s = it == banners_.end() ? BannerState::None : it->second.state;
  return StatusText(s == BannerState::Loading,
                    s == BannerState::Ready || s == BannerState::Shown || s == BannerState::Hidden);
}

void AdSdk::ShowBanner(const std::string& placementId, BannerPosition position) {
  std::lock_guard lock(mutex_);
  Note(position == BannerPosition::Top ? "ShowBannerTop" : "ShowBannerBottom");
  auto it = banners_.find(placementId);
  // Without a finished load nothing is shown and no callback comes. Showing a banner already on
  // screen is allowed and can move it to the other side.
  if (it == banners_.end() || it->second.state == BannerState::None ||
      it->second.state == BannerState::Loading)
    return;
  it->second.state = BannerState::Shown;
  it->second.position = position;
  const AdCallbackInfo info = InfoFor(placementId);
  Later(1, [this, info] {
    Deliver([l = bannerListener_.onShown, info] {
      if (l) l(info);
    });
  });
}

void AdSdk::ReShowBanner(const std::string& placementId) {
  std::lock_guard lock(mutex_);
  Note("ReShowBanner");
  auto it = banners_.find(placementId);
  // Only a hidden banner comes back, at the side it had before.
  if (it == banners_.end() || it->second.state != BannerState::Hidden) return;
  it->second.state = BannerState::Shown;
  const AdCallbackInfo info = InfoFor(placementId);
  Later(1, [this, info] {
    Deliver([l = bannerListener_.onShown, info] {
      if (l) l(info);
    });
  });
}

void AdSdk::HideBanner(const std::string& placementId) {
  std::lock_guard lock(mutex_);
  Note("HideBanner");
  auto it = banners_.find(placementId);
  // Hiding reports nothing to the listener and keeps the banner loaded for ReShowBanner.
  if (it != banners_.end() && it->second.state == BannerState::Shown)
    it->second.state = BannerState::Hidden;
}

void AdSdk::RemoveBanner(const std::string& placementId) {
  std::lock_guard lock(mutex_);
  Note("RemoveBanner");
  auto it = banners_.find(placementId);
  if (it == banners_.end()) return;
  // Read before the state is reset, because only a banner on screen reports onClosed; a hidden or
  // merely loaded one goes silently.
  const bool wasOnScreen = it->second.state == BannerState::Shown;
  it->second.state = BannerState::None;
  if (wasOnScreen) {
    const AdCallbackInfo info = InfoFor(placementId);
    Later(1, [this, info] {
      Deliver([l = bannerListener_.onClosed, info] {
        if (l) l(info);
      });
    });
  }
}

// ---- interstitials ----

void AdSdk::SetInterstitialListener(AdListener listener) {
  std::lock_guard lock(mutex_);
  Note("SetInterstitialListener");
  interListener_ = std::move(listener);
}

void AdSdk::LoadInterstitial(const std::string& placementId, const AdExtra& extra) {
  std::lock_guard lock(mutex_);
  Note("LoadInterstitial");
  loadExtra_[placementId] = extra;
  if (!initialized_ || script_.noAnswer) return;
  const bool fail = script_.failLoads;
  // No loading state is kept for interstitials, so IsInterstitialReady simply stays false until a
  // successful answer.
  Later(script_.loadDelayFrames, [this, placementId, fail] {
    if (!fail) interReady_.insert(placementId);
    DeliverLoadAnswer(placementId, fail, interListener_.onLoaded, interListener_.onLoadFailed);
  });
}

bool AdSdk::IsInterstitialReady(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  return interReady_.count(placementId) > 0;
}

void AdSdk::ShowInterstitial(const std::string& placementId) {
  std::lock_guard lock(mutex_);
  Note("ShowInterstitial");
  // Unlike a refused video, a refused interstitial reports nothing. The starting flag also covers
  // the time before the next Poll, so two quick calls can't start two.
  if (!interReady_.count(placementId) || inter_.showing || inter_.starting) return;
  interReady_.erase(placementId);
  inter_ = {};
  inter_.starting = true;
  inter_.info = InfoFor(placementId);
}

// ---- what the player does ----

void AdSdk::ClickVideo() {
  std::lock_guard lock(mutex_);
  // Clicks are only counted here; StepVideo turns each into an onClicked. While the video is still
  // Starting they are ignored.
  if (video_.phase == Phase::Playing || video_.phase == Phase::Rewarded) ++video_.clicks;
}

void AdSdk::CloseVideo() {
  std::lock_guard lock(mutex_);
  // A close is also taken while Starting, but it acts only after the start has been reported.
  if (video_.phase != Phase::None) video_.closeAsked = true;
}

void AdSdk::ClickBanner(const std::string& placementId) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(placementId);
  if (it == banners_.end() || it->second.state != BannerState::Shown) return;
  // The callback goes to the outbox instead of being called here, where the mutex is held.
  Deliver([l = bannerListener_.onClicked, info = InfoFor(placementId)] {
    if (l) l(info);
  });
}

void AdSdk::ClickInterstitial() {
  std::lock_guard lock(mutex_);
  if (!inter_.showing) return;
  Deliver([l = interListener_.onClicked, info = inter_.info] {
    if (l) l(info);
  });
}

void AdSdk::CloseInterstitial() {
  std::lock_guard lock(mutex_);
  if (!inter_.showing) return;
  inter_.showing = false;
  Deliver([l = interListener_.onClosed, info = inter_.info] {
    if (l) l(info);
  });
}

// ---- what happened ----

bool AdSdk::initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}
std::string AdSdk::appId() const {
  std::lock_guard lock(mutex_);
  return appId_;
}
std::string AdSdk::appKey() const {
  std::lock_guard lock(mutex_);
  return appKey_;
}
std::string AdSdk::channel() const {
  std::lock_guard lock(mutex_);
  return channel_;
}
bool AdSdk::logDebug() const {
  std::lock_guard lock(mutex_);
  return logDebug_;
}

AdCustomData AdSdk::customData(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  auto it = customData_.find(placementId);
  return it == customData_.end() ? AdCustomData{} : it->second;
}

AdExtra AdSdk::lastLoadExtra(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  auto it = loadExtra_.find(placementId);
  return it == loadExtra_.end() ? AdExtra{} : it->second;
}

std::vector<std::string> AdSdk::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

size_t AdSdk::CountOf(std::string_view call) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count(calls_.begin(), calls_.end(), call));
}

bool AdSdk::videoPlaying() const {
  std::lock_guard lock(mutex_);
  return video_.phase != Phase::None;
}

float AdSdk::videoSecondsLeft() const {
  std::lock_guard lock(mutex_);
  // Also 0 in the Rewarded phase, when the video has run out but is not closed yet.
  if (video_.phase != Phase::Playing) return 0;
  return std::max(
      0.0f, script_.videoSeconds - static_cast<float>(Time::unscaledTime() - video_.startedAt));
}

bool AdSdk::interstitialShowing() const {
  std::lock_guard lock(mutex_);
  return inter_.showing;
}

BannerState AdSdk::bannerState(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(placementId);
  return it == banners_.end() ? BannerState::None : it->second.state;
}

BannerPosition AdSdk::bannerPosition(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(placementId);
  return it == banners_.end() ? BannerPosition::Bottom : it->second.position;
}

// ---- delivery ----

AdCallbackInfo AdSdk::InfoFor(const std::string& placementId) const {
  return {script_.networkFirmId, script_.networkPlacementId, placementId};
}

// Queues a step for Poll, at least one frame ahead: asked at frame 10, a delay of 3 runs at frame
// 13, and a delay of 0 counts as 1 and runs at frame 11. The caller must hold mutex_.
void AdSdk::Later(int delay, std::function<void()> run) {
  pending_.push_back({Time::frameCount(), std::max(1, delay), std::move(run)});
}

// Callers pass a closure with its own copies of the listener function and the info, as it runs
// after the mutex is released and the listener may have been replaced by then.
void AdSdk::Deliver(std::function<void()> callback) {
  outbox_.push_back(std::move(callback));
}

void AdSdk::DeliverLoadAnswer(const std::string& placementId, bool failed,
                              const AdLoadedCallback& onLoaded,
                              const AdLoadFailedCallback& onLoadFailed) {
  if (failed)
    Deliver([l = onLoadFailed, placementId] {
      if (l) l(placementId, "4001", "no fill");
    });
  else
    Deliver([l = onLoaded, placementId] {
      if (l) l(placementId);
    });
}

// Moves the video on by at most one phase change a frame, apart from a reward and its closing,
// which may share one. The usual order for the listener is onPlayStart, the clicks, onPlayEnd,
// onReward, onClosed.
void AdSdk::StepVideo(double now) {
  Video& v = video_;
  // Copied because the reset at the end clears v before onClosed is built.
  const AdCallbackInfo info = v.info;
  switch (v.phase) {
    case Phase::None:
    case Phase::Closing:
      return;
    case Phase::Starting:
      v.phase = Phase::Playing;
      v.startedAt = now;
      Deliver([l = listener_.onPlayStart, info] {
        if (l) l(info);
      });
      return;  // the player acts from the next frame on
    case Phase::Playing:
    case Phase::Rewarded:
      break;
  }
  // The scripted clicks are added once, on the first frame after the start, and then count like
  // the player's own.
  v.clicks += v.scriptedClicks;
  v.scriptedClicks = 0;
  for (; v.clicks > 0; --v.clicks)
    Deliver([l = listener_.onClicked, info] {
      if (l) l(info);
    });
  // A close asked for before this check wins over the reward, even on the frame the time runs out.
  // With videoSeconds 5 and a start at 10.0, the reward comes on the first frame at 15.0 or later.
  if (v.phase == Phase::Playing && !v.closeAsked && now - v.startedAt >= script_.videoSeconds) {
    v.phase = Phase::Rewarded;
    v.rewarded = true;
    Deliver([l = listener_.onPlayEnd, info] {
      if (l) l(info);
    });
    Deliver([l = listener_.onReward, info] {
      if (l) l(info);
    });
    // Closes within this same step, after the reward. Without autoClose the video stays Rewarded
    // until CloseVideo.
    if (script_.autoClose) v.closeAsked = true;
  }
  if (v.closeAsked) {
    // Saved before the reset, which would turn it back to false.
    const bool rewarded = v.rewarded;
    v = {};
    Deliver([l = listener_.onClosed, rewarded, info] {
      if (l) l(rewarded, info);
    });
  }
}

void AdSdk::StepInterstitial(double now) {
  Interstitial& i = inter_;
  // The start takes a frame of its own, so onShown is reported before a closing can be.
  if (i.starting) {
    i.starting = false;
    i.showing = true;
    i.startedAt = now;
    Deliver([l = interListener_.onShown, info = i.info] {
      if (l) l(info);
    });
    return;
  }
  if (i.showing && script_.autoClose && now - i.startedAt >= script_.videoSeconds) {
    i.showing = false;
    Deliver([l = interListener_.onClosed, info = i.info] {
      if (l) l(info);
    });
  }
}

// Makes the views follow the state, creating or destroying them as needed. Poll calls it after
// both steps, so a video that has just become Playing gets its overlay in the same frame.
void AdSdk::SyncOverlay() {
  const bool playing = video_.phase == Phase::Playing || video_.phase == Phase::Rewarded;
  if (!playing) {
    overlay_.reset();
  } else {
    if (!overlay_)
      overlay_ = std::make_unique<VideoOverlay>([this] { ClickVideo(); }, [this] { CloseVideo(); });
    const float left =
        script_.videoSeconds - static_cast<float>(Time::unscaledTime() - video_.startedAt);
    overlay_->SetSecondsLeft(std::max(0.0f, left), video_.phase == Phase::Rewarded);
  }

  if (!inter_.showing) {
    interOverlay_.reset();
  } else {
    if (!interOverlay_)
      interOverlay_ = std::make_unique<VideoOverlay>([this] { ClickInterstitial(); },
                                                     [this] { CloseInterstitial(); },
                                                     VideoOverlay::kInterstitialName);
    if (script_.autoClose)
      interOverlay_->SetSecondsLeft(
          std::max(0.0f, script_.videoSeconds -
                             static_cast<float>(Time::unscaledTime() - inter_.startedAt)),
          false);
    else
      interOverlay_->SetLabel("广告");
  }

  // One strip per banner on screen, at its side, as tall as it was loaded.
  for (auto it = bannerStrips_.begin(); it != bannerStrips_.end();) {
    auto b = banners_.find(it->first);
    // A strip stays only while its banner is shown on the same side. One moved from bottom to top
    // loses its strip here and gets a new one in the loop below.
    const bool keep = b != banners_.end() && b->second.state == BannerState::Shown &&
                      (b->second.position == BannerPosition::Top) == it->second->top();
    // erase gives the iterator after the removed strip, so the walk goes on correctly.
    it = keep ? std::next(it) : bannerStrips_.erase(it);
  }
  for (const auto& [placementId, banner] : banners_) {
    if (banner.state != BannerState::Shown || bannerStrips_.count(placementId)) continue;
    // Stays empty when the load gave no "banner_ad_size"; HeightFor then gets the empty text.
    std::string size;
    if (auto e = loadExtra_.find(placementId); e != loadExtra_.end())
      if (auto v = e->second.find("banner_ad_size"); v != e->second.end()) size = v->second;
    bannerStrips_[placementId] =
        std::make_unique<BannerStrip>(placementId, banner.position == BannerPosition::Top,
                                      BannerStrip::HeightFor(size, Screen::width()),
                                      [this, id = placementId] { ClickBanner(id); });
  }
}

void AdSdk::Poll() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    const int frame = Time::frameCount();
    const double now = Time::unscaledTime();
    std::vector<Pending> due, later;
    // Due means that enough frames have passed since queuing. Due and waiting steps both keep
    // their order.
    for (auto& p : pending_) (frame - p.queuedAt >= p.delay ? due : later).push_back(std::move(p));
    // The waiting steps are put back before the due ones run, so anything a due step queued would
    // be added to the list and not overwritten.
    pending_ = std::move(later);
    for (auto& p : due) p.run();
    StepVideo(now);
    StepInterstitial(now);
    SyncOverlay();
    // Taken after the steps, so a load answer or reward produced in this frame goes out in this
    // frame, in the order it was delivered.
    batch = std::move(outbox_);
    outbox_.clear();
  }
  // Without the lock: the callbacks may call the SDK again.
  thread_->RunAll(std::move(batch));
}

}  // namespace platform
