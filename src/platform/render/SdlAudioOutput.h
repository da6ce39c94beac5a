// The audio layer's output over SDL_mixer: SDL_mixer opens the device and converts each clip to
// its format; the voices (a channel's clip or one one-shot) are summed by our `Mixer`, which
// keeps the mix below full scale, with the volume, looping and pausing the audio layer asks
// for. The switches (music and sound on or off) stay in the game's AudioManager, which sets
// volumes. SDL-free interface. SDL_AUDIODRIVER chooses the device ("dummy" for tests and
// servers); the sound library's own complaints (ALSA's, without a sound card) go to the log.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"

namespace platform::render {

class SdlAudioOutput : public IAudioOutput {
 public:
  // Opens the default device (44.1 kHz stereo). Throws RenderError when none opens.
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(uint64_t voice) override;
  void Pause(uint64_t voice, bool paused) override;
  void SetVolume(uint64_t voice, float volume) override;

  bool IsPlaying(uint64_t voice) const;
  bool IsPaused(uint64_t voice) const;
  // Voices sounding now (paused ones included).
  int playingCount() const;
  // The volume (0–128) of a voice, or -1.
  int MixerVolume(uint64_t voice) const;

 private:
  std::shared_ptr<const Mixer::Samples> Load(const AudioClip& clip);
  static void Fill(void* self, uint8_t* stream, int bytes);

  std::unique_ptr<Mixer> mixer_;
  // Each clip's samples in the device's format; none for a clip that cannot be read.
  std::map<std::string, std::shared_ptr<const Mixer::Samples>> samples_;
  bool opened_ = false;
};

}  // namespace platform::render
