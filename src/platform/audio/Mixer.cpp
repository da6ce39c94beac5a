/*
 * Keeps a list of voices under one mutex and mixes them block by block. Play puts a voice in the
 * list, Pause and SetVolume change it in place, and it leaves through Stop, another Play with its
 * id or, once its samples run out, Render. Render adds the unpaused voices into the float buffer
 * sum_, drops the finished ones, then scales each frame by gain_ and converts it to 16 bits. The
 * gain and the voice positions carry over between calls, so each block continues where the last
 * one ended.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kFullScale = 32767.f;
// At 44100 frames a second this is 13230 frames, after which about 63% of the gap to 1 has closed
// if no peak intervenes.
constexpr float kReleaseSeconds = 0.3f;  // time constant of the gain's way back to 1

}  // namespace

Mixer::Mixer(int channels, int rate)
    : channels_(std::max(1, channels)),
      rate_(std::max(1, rate)),
      release_(1.f - std::exp(-1.f / (static_cast<float>(rate_) * kReleaseSeconds))) {}

// Takes no lock itself: the callers already hold mutex_, which is not recursive. The pointer leads
// into voices_, so it is good only until that vector changes.
Mixer::Voice* Mixer::Find(uint64_t voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](auto& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(uint64_t voice) const {
  return const_cast<Mixer*>(this)->Find(voice);
}

void Mixer::Play(uint64_t voice, std::shared_ptr<const Samples> samples, float volume, bool loop) {
  std::lock_guard lock(mutex_);
  // Runs before the samples are checked, so a null or too short clip still ends the voice that had
  // this id.
  std::erase_if(voices_, [&](auto& v) { return v.id == voice; });
  if (!samples || samples->size() < static_cast<size_t>(channels_)) return;
  voices_.push_back({voice, std::move(samples), 0, std::clamp(volume, 0.f, 1.f), loop, false});
}

void Mixer::Stop(uint64_t voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](auto& v) { return v.id == voice; });
}

void Mixer::Pause(uint64_t voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->paused = paused;
}

void Mixer::SetVolume(uint64_t voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.f, 1.f);
}

bool Mixer::IsPlaying(uint64_t voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v && !v->paused;
}

bool Mixer::IsPaused(uint64_t voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v && v->paused;
}

int Mixer::playingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

float Mixer::Volume(uint64_t voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v ? v->volume : -1.f;
}

void Mixer::Render(int16_t* out, size_t frames) {
  std::lock_guard lock(mutex_);
  const size_t ch = static_cast<size_t>(channels_);
  const size_t count = frames * ch;
  sum_.assign(count, 0.f);
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const Samples& s = *v.samples;
    const size_t length = s.size() - s.size() % ch;  // whole frames only
    size_t i = 0;
    // A looping voice may pass here several times per block. With 8 samples wanted, a length of 6
    // and position 4, it adds 2, wraps to 0, then adds 6. Play refuses clips shorter than one
    // frame, so length is above 0 and each pass moves on.
    while (i < count && v.position < length) {
      const size_t n = std::min(count - i, length - v.position);
      const int16_t* from = s.data() + v.position;
      for (size_t k = 0; k < n; ++k) sum_[i + k] += v.volume * static_cast<float>(from[k]);
      i += n;
      v.position += n;
      if (v.position >= length && v.loop) v.position = 0;
    }
  }
  std::erase_if(voices_, [&](const Voice& v) {
    return !v.loop && v.position >= v.samples->size() - v.samples->size() % ch;
  });

  // The limiter: a frame that would pass the ceiling lowers the gain at once to just reach
  // it; the gain then eases back towards 1.
  const float ceiling = kCeiling * kFullScale;
  for (size_t f = 0; f < frames; ++f) {
    float* frame = sum_.data() + f * ch;
    float peak = 0;
    // One peak for all channels gives them the same gain, which keeps their balance.
    for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // The release step comes before the ceiling test, so the raised gain is still checked against
    // this very frame.
    gain_ += (1.f - gain_) * release_;
    // The ceiling is about 29163, so a peak of 40000 sets the gain to about 0.729. The peak cannot
    // be 0 here, as the product has to exceed a positive ceiling.
    if (peak * gain_ > ceiling) gain_ = ceiling / peak;
    for (size_t c = 0; c < ch; ++c)
      out[f * ch + c] =
          static_cast<int16_t>(std::lround(std::clamp(frame[c] * gain_, -kFullScale, kFullScale)));
  }
}

}  // namespace platform
