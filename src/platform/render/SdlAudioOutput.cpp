#include "platform/render/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/RenderTypes.h"

namespace platform::render {
namespace {

// ALSA prints its complaints (no sound card, an unknown device) straight to stderr; its error
// handler sends them to the log instead. SDL loads libasound itself when it uses it; the
// handler is set on the same loaded library, through its C interface (no ALSA headers).
void AlsaComplaint(const char* file, int line, const char* /*function*/, int /*err*/,
                   const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Debug::Log(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + ": " + text);
}

void RouteAlsaComplaintsToTheLog() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return true;  // no ALSA here: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
      set(&AlsaComplaint);
    return true;  // the library stays loaded, with its handler, for the process
  }();
  (void)done;
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  RouteAlsaComplaintsToTheLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw RenderError(std::string("SDL audio: ") + SDL_GetError());
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::string err = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw RenderError("SDL_mixer cannot open an audio device: " + err);
  }
  opened_ = true;
  int rate = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  mixer_ = std::make_unique<Mixer>(channels, rate);
  // Our mixer fills the whole stream; SDL_mixer's own channels stay unused.
  Mix_HookMusic(&SdlAudioOutput::Fill, this);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (AudioSource::output() == this) AudioSource::SetOutput(nullptr);
  if (!opened_) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
  Mixer& mixer = *static_cast<SdlAudioOutput*>(self)->mixer_;
  const size_t frame = sizeof(int16_t) * static_cast<size_t>(mixer.channels());
  mixer.Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / frame);
}

std::shared_ptr<const Mixer::Samples> SdlAudioOutput::Load(const AudioClip& clip) {
  auto [it, added] = samples_.try_emplace(clip.file());
  if (added) {
    // SDL_mixer reads the file and converts it to the device's rate, channels and format.
    if (Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str())) {
      const auto* first = reinterpret_cast<const int16_t*>(chunk->abuf);
      it->second = std::make_shared<Mixer::Samples>(first, first + chunk->alen / sizeof(int16_t));
      Mix_FreeChunk(chunk);
    } else {
      Debug::LogError("cannot load sound " + clip.file() + ": " + Mix_GetError());
    }
  }
  return it->second;
}

void SdlAudioOutput::Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) {
  if (auto samples = Load(clip))
    mixer_->Play(voice, std::move(samples), volume, loop);
  else
    mixer_->Stop(voice);
}

void SdlAudioOutput::Stop(uint64_t voice) {
  mixer_->Stop(voice);
}

void SdlAudioOutput::Pause(uint64_t voice, bool paused) {
  mixer_->Pause(voice, paused);
}

void SdlAudioOutput::SetVolume(uint64_t voice, float volume) {
  mixer_->SetVolume(voice, volume);
}

bool SdlAudioOutput::IsPlaying(uint64_t voice) const {
  return mixer_->IsPlaying(voice);
}

bool SdlAudioOutput::IsPaused(uint64_t voice) const {
  return mixer_->IsPaused(voice);
}

int SdlAudioOutput::playingCount() const {
  return mixer_->playingCount();
}

int SdlAudioOutput::MixerVolume(uint64_t voice) const {
  const float v = mixer_->Volume(voice);
  return v < 0 ? -1 : static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace platform::render
