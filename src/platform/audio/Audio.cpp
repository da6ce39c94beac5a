/*
 * Reads clip lengths from WAV headers and runs playback as timers that work with or without an
 * output backend. Each source has one voice for its main clip and a fresh voice for each one-shot;
 * commands reach the backend by voice number. Update advances the timers, so isPlaying and the
 * one-shot count follow clip lengths and not the backend.
 */
#include "platform/audio/Audio.h"

#include <cstring>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace platform {
namespace {

IAudioOutput*& Output() {
  static IAudioOutput* out = nullptr;
  return out;
}

// Main clips and one-shots draw from the same counter, so their numbers do not collide in the
// backend.
uint64_t NextVoice() {
  static uint64_t next = 1;
  return next++;
}

uint32_t U32(const unsigned char* p) {
  // WAV numbers are little-endian. The top byte is widened to unsigned first, because shifting it
  // as an int could reach the sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

// ---- AudioClip ------------------------------------------------------------------------------

std::unique_ptr<AudioClip> AudioClip::FromWav(const std::string& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> head(4096);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  size_t n = static_cast<size_t>(in.gcount());
  in.seekg(0, std::ios::end);
  auto fileSize = static_cast<size_t>(in.tellg());
  if (n < 12 || std::memcmp(head.data(), "RIFF", 4) || std::memcmp(head.data() + 8, "WAVE", 4)) {
    Debug::LogError("not a WAV file: " + file);
    return nullptr;
  }
  int channels = 0, rate = 0, bits = 0;
  size_t pos = 12;
  // Only the chunks whose headers lie within the bytes read into head are seen; a data chunk
  // further on ends in the error below.
  while (pos + 8 <= n) {
    uint32_t size = U32(&head[pos + 4]);
    if (!std::memcmp(&head[pos], "fmt ", 4) && pos + 24 <= n) {
      channels = U16(&head[pos + 10]);
      rate = static_cast<int>(U32(&head[pos + 12]));
      bits = U16(&head[pos + 22]);
    } else if (!std::memcmp(&head[pos], "data", 4)) {
      // The format must come before the data, as the length cannot be worked out without it.
      if (channels <= 0 || rate <= 0 || bits <= 0) break;
      // A streamed file may leave the data size unset; the file's size bounds it.
      size_t bytes = std::min<size_t>(size, fileSize - (pos + 8));
      // For example, 88200 bytes of 16-bit stereo at 44100 Hz last 88200 / (44100 * 2 * 2) = 0.5
      // seconds.
      float length = static_cast<float>(bytes) / (static_cast<float>(rate) * channels * (bits / 8));
      return std::make_unique<AudioClip>(name, file, length, rate, channels);
    }
    // Chunks are padded to an even size, so one of 5 bytes moves pos by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  Debug::LogError("WAV file without a format or data chunk: " + file);
  return nullptr;
}

void AudioClip::RegisterLoader() {
  Resources::RegisterLoader(
      typeid(AudioClip), {".wav"}, [](const std::string& file, const std::string& path) {
        auto slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        return std::unique_ptr<Object>(FromWav(file, name).release());
      });
}

// ---- AudioSource ----------------------------------------------------------------------------

AudioSource::AudioSource() : voice_(NextVoice()) {}

// A copy takes the settings and the clip but not the playback state, and gets its own voice so
// that stopping one leaves the other playing.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), volume(o.volume), loop(o.loop), clip_(o.clip_), voice_(NextVoice()) {}

AudioSource::~AudioSource() {
  if (auto* out = Output()) {
    out->Stop(voice_);
    for (auto& s : oneShots_) out->Stop(s.voice);
  }
}

// The pointer is not owned. Sources call it even from their destructors, so reset it to null
// before the output is destroyed.
void AudioSource::SetOutput(IAudioOutput* output) {
  Output() = output;
}
IAudioOutput* AudioSource::output() {
  return Output();
}

void AudioSource::Play() {
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  appliedVolume_ = volume;
  if (auto* out = Output()) out->Play(voice_, *clip_, volume, loop);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = paused_ = false;
  time_ = 0;
  if (auto* out = Output()) out->Stop(voice_);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (auto* out = Output()) {
    out->Pause(voice_, true);
    for (auto& s : oneShots_) out->Pause(s.voice, true);
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (auto* out = Output()) {
    out->Pause(voice_, false);
    for (auto& s : oneShots_) out->Pause(s.voice, false);
  }
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
  if (!c) return;
  OneShot s{c->length(), NextVoice()};
  oneShots_.push_back(s);
  // The volume is fixed here; later changes to the volume field reach only the main voice.
  if (auto* out = Output()) out->Play(s.voice, *c, volume * volumeScale, false);
}

void AudioSource::Update() {
  if (paused_) return;
  // Sound runs on real (unscaled) time, as a device plays it.
  float dt = Time::unscaledDeltaTime();
  if (playing_ && clip_) {
    if (appliedVolume_ != volume) {
      appliedVolume_ = volume;
      if (auto* out = Output()) out->SetVolume(voice_, volume);
    }
    time_ += dt;
    if (time_ >= clip_->length()) {
      // A long frame can pass the end more than once: at 4.5 seconds, a 2 second clip wraps to
      // 0.5. The length check keeps a zero-length loop from spinning forever.
      if (loop && clip_->length() > 0)
        while (time_ >= clip_->length()) time_ -= clip_->length();
      else
        Stop();
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    oneShots_[i].left -= dt;
    // After an erase the next entry sits at the same index, so i stays put.
    if (oneShots_[i].left <= 0)
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void AudioSource::OnDisable() {
  // Stop covers only the main voice and returns early when it is idle, so the one-shots are
  // stopped separately.
  Stop();
  if (auto* out = Output())
    for (auto& s : oneShots_) out->Stop(s.voice);
  oneShots_.clear();
}

}  // namespace platform
