// Music and sounds. Every sound is a clip of the resource folder "Audio", played by name: the
// main channel plays the background music and one-shot sounds; named sounds borrow a channel
// of their own, given back when they end.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/IReader.h"
#include "core/LifeCycleInterfaces.h"
#include "core/MessageSystem.h"
#include "core/Singleton.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Text.h"

namespace game {

enum class BGAudio { BGM = 0 };
enum class UIAduio { UI_BtnClick = 0, UI_GameReward = 1 };
enum class GameAudio {
  Null = 0,
  Reward_Over = 1,
  PaoPao = 2,
  GrowUp = 3,
  TurnTable = 4,
  RewardRed = 5
};

// The clip name of each sound.
const char* ToString(BGAudio a);
const char* ToString(UIAduio a);
const char* ToString(GameAudio a);

class AudioManager final : public MonoSingletonAutoAdd<AudioManager>, public IInit {
 public:
  AudioManager() = default;
  AudioManager(const AudioManager&) = delete;

  void Init() override;
  // The clip of that name; none after logging "无法找到当前音频，名称：" + name.
  platform::AudioClip* GetClip(const std::string& name);
  void PlayBG(BGAudio audio);
  void StopBG(BGAudio audio);
  void PlayOnce(const std::string& name);
  void Play(const std::string& name, bool loop);
  void Stop(const std::string& name);
  void PauseNow(const std::string& name);
  void PauseDelay(const std::string& name);
  void Replay(const std::string& name, bool loop);
  void SetVolume(float value);
  float GetSoundVolumeValue() const { return defaultVolume; }
  float GetMusicVolumeValue() const { return defaultMusicVolume; }
  void PasueAllAudio(const MsgArgs& args);
  void ContinueAllAudio(const MsgArgs& args);

  platform::AudioSource* source = nullptr;
  std::vector<platform::AudioSource*> activeSources;
  std::vector<platform::AudioSource*> inactiveSources;
  std::map<std::string, platform::AudioSource*> clipAndSourceMap;
  std::map<std::string, platform::AudioClip*> clips;
  float defaultVolume = 1;
  float defaultMusicVolume = 1;
  std::map<std::string, float> volumes;

  // Where the sounds' own volumes come from (the table of "Name" and "Volume" pairs) and where
  // a volume the player sets is kept; the launch gives both when it makes the manager. Without
  // them every sound plays at full volume and a set volume is not kept.
  std::function<IReader*()> volumeTable;
  std::function<void(float)> storeVolume;

 private:
  platform::AudioSource* Channel(const std::string& name) const;
};

// The frame-rate display of test builds: "FPS:" and the rate of the last half second.
class EFPS final : public MonoSingletonAutoAdd<EFPS> {
 public:
  float mUpdateTime = 0.5f;
  float mStartTimer = 0;
  int mFrames = 0;
  float mFPS = 0;
  int fontSize = 20;                           // the label's style: green text
  static constexpr int kSortingOrder = 32500;  // above the views, the banner and a video
  // What the label shows ("FPS:59.98"), drawn at (20, 20) from the screen's top-left corner,
  // 200 × 200 pixels.
  const std::string& label() const { return label_; }

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  std::string label_ = "FPS:0.00";
  platform::Ref<platform::Text> text_;
};

}  // namespace game
