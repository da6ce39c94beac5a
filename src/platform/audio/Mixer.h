// The window's sound: every playing voice summed in floating point, then held below full scale
// by a limiter, so however many sounds start at once (the growth chime of every animal that
// ripened while the game was closed, over the music) nothing clips. Between loud moments the
// limiter's gain returns to 1 within a few tenths of a second; a mix that stays below the
// ceiling passes unchanged.
//
// SDL-free: the output backend converts each clip to the mixer's sample format (16-bit,
// interleaved, the device's channels and rate) and calls `Render` from its audio thread; the
// other calls come from the main thread. All of them take the mixer's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class Mixer {
 public:
  using Samples = std::vector<int16_t>;  // interleaved frames
  // The highest sample the mix reaches, as a share of full scale (about -1 dBFS).
  static constexpr float kCeiling = 0.89f;

  explicit Mixer(int channels = 2, int rate = 44100);

  // Starts `voice` (again, from the start, when it plays already).
  void Play(uint64_t voice, std::shared_ptr<const Samples> samples, float volume, bool loop);
  void Stop(uint64_t voice);
  void Pause(uint64_t voice, bool paused);
  void SetVolume(uint64_t voice, float volume);

  bool IsPlaying(uint64_t voice) const;  // sounding, not paused
  bool IsPaused(uint64_t voice) const;
  int playingCount() const;            // voices not yet ended, paused ones included
  float Volume(uint64_t voice) const;  // -1 for a voice that is not there

  // Mixes the next `frames` frames into `out` (frames × channels samples); voices that reach
  // their end stop, looping ones start over.
  void Render(int16_t* out, size_t frames);

  int channels() const { return channels_; }
  int rate() const { return rate_; }

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const Samples> samples;
    size_t position = 0;  // next sample
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };
  Voice* Find(uint64_t voice);
  const Voice* Find(uint64_t voice) const;

  const int channels_, rate_;
  const float release_;  // per frame: how much of the way back to a gain of 1
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> sum_;  // scratch: one block's sum
  float gain_ = 1;
};

}  // namespace platform
