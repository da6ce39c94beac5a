// Sound: clips loaded from Resources (WAV files, "Audio/BGM" → Audio/BGM.wav) and playback
// channels (`AudioSource` components). A channel keeps its own timing from the clip's real
// length, so a headless run knows when a sound ends; an output backend (the window's mixer)
// may be attached to make it heard. Without one, playback is silent but timed the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {

class AudioClip : public Object {
 public:
  AudioClip(std::string name, std::string file, float length, int frequency, int channels)
      : name_(std::move(name)),
        file_(std::move(file)),
        length_(length),
        frequency_(frequency),
        channels_(channels) {}
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  float length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Reads the header of a PCM WAV file; none (and a logged error) when it is not one.
  static std::unique_ptr<AudioClip> FromWav(const std::string& file, const std::string& name);
  // Makes Resources load AudioClips from .wav files.
  static void RegisterLoader();

 private:
  std::string name_, file_;
  float length_;
  int frequency_, channels_;
};

class AudioSource;

// What actually makes sound; the window front end provides one.
class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  // `voice` identifies what plays: a channel's clip, or one one-shot.
  virtual void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual void Pause(uint64_t voice, bool paused) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
};

class AudioSource : public Component {
 public:
  AudioSource();
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  AudioClip* clip() const { return clip_.get(); }
  void SetClip(AudioClip* clip) { clip_ = Ref<AudioClip>(clip); }
  float volume = 1;
  bool loop = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once on top of whatever the channel plays, at volume × scale.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  float time() const { return time_; }  // playback position of the main clip, seconds
  int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

  static void SetOutput(IAudioOutput* output);
  static IAudioOutput* output();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct OneShot {
    float left;
    uint64_t voice;
  };
  Ref<AudioClip> clip_;
  uint64_t voice_;
  bool playing_ = false, paused_ = false;
  float time_ = 0;
  float appliedVolume_ = -1;
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
