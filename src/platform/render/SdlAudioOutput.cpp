#include "platform/render/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/RenderTypes.h"

namespace platform::render {

struct SdlAudioOutput::Chunk {
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {
int ToMixer(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioOutput::SdlAudioOutput(int mixerChannels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw RenderError(std::string("SDL audio: ") + SDL_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string err = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw RenderError("SDL_mixer cannot open an audio device: " + err);
  }
  opened_ = true;
  owner_.assign(static_cast<size_t>(Mix_AllocateChannels(std::max(1, mixerChannels))), 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (AudioSource::output() == this) AudioSource::SetOutput(nullptr);
  if (!opened_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioOutput::Chunk* SdlAudioOutput::Load(const AudioClip& clip) {
  auto& slot = chunks_[clip.file()];
  if (!slot) {
    slot = std::make_unique<Chunk>();
    slot->chunk = Mix_LoadWAV(clip.file().c_str());
    if (!slot->chunk) Debug::LogError("cannot load sound " + clip.file() + ": " + Mix_GetError());
  }
  return slot->chunk ? slot.get() : nullptr;
}

int SdlAudioOutput::ChannelOf(uint64_t voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return -1;
  // The channel may have finished and been given to another voice since.
  return owner_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

void SdlAudioOutput::Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) {
  Stop(voice);
  Chunk* c = Load(clip);
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c->chunk, loop ? -1 : 0);
  if (ch < 0) {  // every channel busy: make more
    owner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2)),
                  0);
    ch = Mix_PlayChannel(-1, c->chunk, loop ? -1 : 0);
  }
  if (ch < 0) {
    Debug::LogWarning(std::string("no mixer channel for ") + clip.name() + ": " + Mix_GetError());
    return;
  }
  Mix_Volume(ch, ToMixer(volume));
  owner_[static_cast<size_t>(ch)] = voice;
  voices_[voice] = ch;
}

void SdlAudioOutput::Stop(uint64_t voice) {
  int ch = ChannelOf(voice);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    owner_[static_cast<size_t>(ch)] = 0;
  }
  voices_.erase(voice);
}

void SdlAudioOutput::Pause(uint64_t voice, bool paused) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  if (paused)
    Mix_Pause(ch);
  else
    Mix_Resume(ch);
}

void SdlAudioOutput::SetVolume(uint64_t voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, ToMixer(volume));
}

bool SdlAudioOutput::IsPlaying(uint64_t voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

bool SdlAudioOutput::IsPaused(uint64_t voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) && Mix_Paused(ch);
}

int SdlAudioOutput::playingCount() const {
  return Mix_Playing(-1);
}

int SdlAudioOutput::MixerVolume(uint64_t voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 ? Mix_Volume(ch, -1) : -1;
}

}  // namespace platform::render
