// The audio layer's output over SDL_mixer: each voice (a channel's clip or one one-shot) plays
// on a mixer channel, with the volume, looping and pausing the audio layer asks for. The
// switches (music and sound on or off) stay in the game's AudioManager, which sets volumes.
// SDL-free interface. SDL_AUDIODRIVER chooses the device ("dummy" for tests and servers).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace platform::render {

class SdlAudioOutput : public IAudioOutput {
 public:
  // Opens the default device (44.1 kHz stereo). Throws RenderError when none opens.
  explicit SdlAudioOutput(int mixerChannels = 32);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(uint64_t voice) override;
  void Pause(uint64_t voice, bool paused) override;
  void SetVolume(uint64_t voice, float volume) override;

  bool IsPlaying(uint64_t voice) const;
  bool IsPaused(uint64_t voice) const;
  // Mixer channels sounding now (paused ones included).
  int playingCount() const;
  // The mixer volume (0–128) of a voice's channel, or -1.
  int MixerVolume(uint64_t voice) const;

 private:
  struct Chunk;
  int ChannelOf(uint64_t voice) const;
  Chunk* Load(const AudioClip& clip);

  std::map<uint64_t, int> voices_;
  std::vector<uint64_t> owner_;  // per mixer channel: the voice it last played
  std::map<std::string, std::unique_ptr<Chunk>> chunks_;
  bool opened_ = false;
};

}  // namespace platform::render
