/*
 * Finds clips by name in the map that Init fills, and plays them on audio sources attached to the
 * manager's own object. PlayBG and PlayOnce share the main source, while Play assigns a source to
 * the name, which Stop looks up again and moves to the idle list for reuse. A sound that doesn't
 * loop is handed back by a timed routine that calls Stop. Init has to run first, since it creates
 * the main source and loads the clips. The frame counter at the end is independent of the audio
 * and builds its own label.
 */
#include "core/AudioManager.h"

#include <algorithm>
#include <cstdio>

#include "core/CoroutineManager.h"
#include "core/LoadManager.h"
#include "core/MessageManager.h"
#include "core/TaskQueue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

using platform::AudioClip;
using platform::AudioSource;

namespace {
// The fields of a row of the volume table.
constexpr const char* kNameField = "Name";
constexpr const char* kVolumeField = "Volume";
}  // namespace

const char* ToString(BGAudio) {
  return "BGM";
}
const char* ToString(UIAduio a) {
  return a == UIAduio::UI_BtnClick ? "UI_BtnClick" : "UI_GameReward";
}
const char* ToString(GameAudio a) {
  switch (a) {
    case GameAudio::Null:
      return "Null";
    case GameAudio::Reward_Over:
      return "Reward_Over";
    case GameAudio::PaoPao:
      return "PaoPao";
    case GameAudio::GrowUp:
      return "GrowUp";
    case GameAudio::TurnTable:
      return "TurnTable";
    case GameAudio::RewardRed:
      return "RewardRed";
  }
  return "Null";
}

void AudioManager::Init() {
  // The static initialiser runs once per process, so a repeated Init does not register the loader
  // again.
  static bool loaderRegistered = [] {
    AudioClip::RegisterLoader();
    return true;
  }();
  (void)loaderRegistered;
  if (auto all = LoadManager::Inst()->LoadAll<AudioClip>("Audio"))
    for (AudioClip* c : *all) clips[c->name()] = c;
  source = gameObject()->AddComponent<AudioSource>();

  // The per-sound volumes, read pair by pair once the file has arrived.
  if (IReader* reader = volumeTable ? volumeTable() : nullptr) {
    reader->Count([this, reader](int32_t count) {
      for (int32_t i = 0; i < count; ++i) {
        // reader and i are captured by value because the steps may run after this loop has moved
        // on. Results are read in the order queued, v[0] the name and v[1] the volume; an any_cast
        // to a type other than the stored one throws std::bad_any_cast.
        auto* queue = TaskQueueMgr::Inst();
        queue->AddQueue<std::string>([reader, i]() { return &(*reader)[i][kNameField]; });
        queue->AddQueue<float>([reader, i]() { return &(*reader)[i][kVolumeField]; });
        queue->Execute([this](const std::vector<std::any>& v) {
          volumes[std::any_cast<std::string>(v[0])] = std::any_cast<float>(v[1]);
        });
      }
    });
  }
  auto* bus = MessageManager::Inst();
  bus->AddListener(EventMsgID::EVENT_GAME_PAUSE,
                   MsgCallback::Bind<&AudioManager::PasueAllAudio>(this));
  bus->AddListener(EventMsgID::EVENT_GAME_CONTINUE,
                   MsgCallback::Bind<&AudioManager::ContinueAllAudio>(this));
}

AudioClip* AudioManager::GetClip(const std::string& name) {
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  platform::Debug::LogError("无法找到当前音频，名称：" + name);
  return nullptr;
}

void AudioManager::PlayBG(BGAudio audio) {
  AudioClip* clip = GetClip(ToString(audio));
  if (!clip || !source) return;
  source->SetClip(clip);
  source->loop = true;
  source->volume = defaultMusicVolume;
  source->Play();
}

void AudioManager::StopBG(BGAudio) {
  if (source) source->Stop();
}

// One-shots get no entry in clipAndSourceMap, so Stop, PauseNow and Replay cannot reach them by
// name.
void AudioManager::PlayOnce(const std::string& name) {
  if (AudioClip* clip = GetClip(name); clip && source) source->PlayOneShot(clip, defaultVolume);
}

namespace {
// The name is taken by value because the coroutine outlives the caller's string. For a 2.5 second
// clip that doesn't loop, Stop runs about 2.5 seconds after Play; for a looping one the routine
// waits once and ends without touching the channel.
SteppedRoutine EndAfter(float seconds, std::string name, bool loop) {
  co_await platform::WaitForSeconds{seconds};
  if (!loop)
    if (auto* m = AudioManager::Inst()) m->Stop(name);
}
}  // namespace

void AudioManager::Play(const std::string& name, bool loop) {
  if (name == "Null") return;
  AudioClip* clip = GetClip(name);
  if (!clip) return;
  AudioSource* ch;
  // Takes the source that has been idle longest; a new component is added only when none is idle.
  if (!inactiveSources.empty()) {
    ch = inactiveSources.front();
    inactiveSources.erase(inactiveSources.begin());
  } else {
    ch = gameObject()->AddComponent<AudioSource>();
  }
  activeSources.push_back(ch);
  ch->SetClip(clip);
  ch->volume = defaultVolume;
  ch->loop = loop;
  ch->Play();
  clipAndSourceMap[name] = ch;
  CoroutineManager::Inst()->ExecuteOnce(EndAfter(clip->length(), name, loop));
}

AudioSource* AudioManager::Channel(const std::string& name) const {
  auto it = clipAndSourceMap.find(name);
  return it == clipAndSourceMap.end() ? nullptr : it->second;
}

// An unknown name returns early, so a second Stop in a row cannot put the same channel on the idle
// list twice.
void AudioManager::Stop(const std::string& name) {
  AudioSource* ch = Channel(name);
  if (!ch) return;
  ch->Stop();
  ch->SetClip(nullptr);
  std::erase(activeSources, ch);
  inactiveSources.push_back(ch);
  clipAndSourceMap.erase(name);
}

void AudioManager::PauseNow(const std::string& name) {
  if (AudioSource* ch = Channel(name)) ch->Pause();
}

// Playback is not cut here: only looping is switched off, and the channel stays with its name
// until Stop.
void AudioManager::PauseDelay(const std::string& name) {
  if (AudioSource* ch = Channel(name)) ch->loop = false;
}

void AudioManager::Replay(const std::string& name, bool loop) {
  if (AudioSource* ch = Channel(name)) {
    ch->loop = loop;
    ch->Play();
  }
}

void AudioManager::SetVolume(float value) {
  if (storeVolume) storeVolume(value);
}

void AudioManager::PasueAllAudio(const MsgArgs&) {
  for (auto& [name, ch] : clipAndSourceMap) ch->Pause();
  if (source) source->Pause();
}

void AudioManager::ContinueAllAudio(const MsgArgs&) {
  for (auto& [name, ch] : clipAndSourceMap) ch->UnPause();
  if (source) source->UnPause();
}

// ---- EFPS -----------------------------------------------------------------------------------

void EFPS::Start() {
  mStartTimer = platform::Time::realtimeSinceStartup();
  mFrames = 0;
  // The label is drawn on an overlay canvas of its own, in screen pixels, above every view.
  platform::GameObject* canvasObj = platform::GameObject::Create("FPSCanvas", transform());
  auto* canvas = canvasObj->AddComponent<platform::Canvas>();
  canvas->renderMode = platform::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = kSortingOrder;
  canvas->scaleWithScreenSize = false;
  platform::GameObject* labelObj = platform::GameObject::Create("FPS", canvasObj->transform());
  platform::RectTransform* rt = platform::EnsureRectTransform(*labelObj);
  // Anchor and pivot are both the top-left corner and y points up, so the offset of -20 moves the
  // label down.
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({20, -20});
  rt->SetSizeDelta({200, 200});
  auto* text = labelObj->AddComponent<platform::Text>();
  text->raycastTarget = false;
  text->SetFontSize(fontSize);
  text->SetColor({0, 1, 0, 1});
  text->alignment = platform::TextAnchor::UpperLeft;
  text->SetText(label_);
  text_ = platform::Ref<platform::Text>(text);
}

void EFPS::Update() {
  ++mFrames;
  float now = platform::Time::realtimeSinceStartup();
  if (now > mStartTimer + mUpdateTime) {
    // Divides by the time really elapsed, not by mUpdateTime: 26 frames in 0.52 seconds give 50.
    mFPS = static_cast<float>(mFrames) / (now - mStartTimer);
    mFrames = 0;
    mStartTimer = now;
  }
}

void EFPS::OnGUI() {
  char text[32];
  std::snprintf(text, sizeof text, "FPS:%.2f", static_cast<double>(mFPS));
  label_ = text;
  // The rate stays the same between measurements, so comparing first spares the label a needless
  // SetText.
  if (text_ && text_->text() != label_) text_->SetText(label_);
}

}  // namespace game
