/*
 * Brings up SDL audio and then SDL_mixer, and hooks the engine's software mixer in as the music
 * source. The sound card's thread pulls samples through Feed, while the voice calls go to the same
 * mixer_ from the engine's side. A device object is made only once both layers are up, and its
 * destructor takes them down in reverse order.
 */
#include "platform/backend/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

#include "platform/backend/SdlSubsystems.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/DebugLog.h"

namespace backend {

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::string& error) {
  bool sdlAudioUp = false;
  std::unique_ptr<SdlMixerAudio> device = OpenLeavingSdlAudio(error, sdlAudioUp);
  if (!device && sdlAudioUp) StopSdlAudio();
  return device;
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::OpenLeavingSdlAudio(std::string& error,
                                                                  bool& sdlAudioUp) {
  sdlAudioUp = false;
  {
    // Audio is started on its own: a combined start fails whole when audio fails.
    std::lock_guard<std::mutex> lock(SdlSubsystems::Mutex());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL audio: ") + SDL_GetError();
      return nullptr;
    }
  }
  // Set only after the start succeeded: SDL counts the users of a subsystem, so a stop without a
  // matching start could end audio for another user.
  sdlAudioUp = true;
  // A buffer of 1024 frames lasts about 23 ms at 44100 Hz. The final 0 allows no change of format,
  // so SDL converts for the hardware where needed and Feed can rely on 16-bit stereo.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    return nullptr;
  }
  Mix_AllocateChannels(0);  // every voice is mixed by the game's mixer
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::unique_ptr<SdlMixerAudio>(
      new SdlMixerAudio(std::string("SDL2_mixer (") + (driver ? driver : "?") + ")"));
}

void SdlMixerAudio::StopSdlAudio() {
  std::lock_guard<std::mutex> lock(SdlSubsystems::Mutex());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::InstallOrStaySilent(engine::AudioSystem& audio, engine::DebugLog& log) {
  std::string error;
  InstallOrStaySilent(Open(error), error, audio, log);
}

void SdlMixerAudio::InstallOrStaySilent(std::unique_ptr<SdlMixerAudio> device,
                                        const std::string& error, engine::AudioSystem& audio,
                                        engine::DebugLog& log) {
  if (device) {
    audio.SetDevice(std::move(device));
    return;
  }
  log.Write("audio: no sound device (" + error + "); the game plays silently");
}

SdlMixerAudio::SdlMixerAudio(std::string name) : name_(std::move(name)), mixer_(kRate, name_) {
  // Hooked last, because the sound card's thread may call Feed at once and needs mixer_ fully
  // built.
  Mix_HookMusic(&SdlMixerAudio::Feed, this);
}

SdlMixerAudio::~SdlMixerAudio() {
  // Unhooked first, so that Feed is no longer called with this object while the device closes and
  // mixer_ is destroyed.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  StopSdlAudio();
}

// On the sound card's thread: the device was opened as 16-bit stereo, so the stream is
// whole frames of two samples.
void SdlMixerAudio::Feed(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlMixerAudio*>(self);
  // One frame is 4 bytes, so a stream of 4096 bytes asks for 1024 frames.
  const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t));
  device->mixer_.Render(reinterpret_cast<std::int16_t*>(stream), frames);
}

engine::AudioDevice::Voice SdlMixerAudio::Start(const engine::AudioClip& clip,
                                                const engine::VoiceParams& params) {
  return mixer_.Start(clip, params);
}

void SdlMixerAudio::Pause(Voice voice) { mixer_.Pause(voice); }
void SdlMixerAudio::Resume(Voice voice) { mixer_.Resume(voice); }
void SdlMixerAudio::Stop(Voice voice) { mixer_.Stop(voice); }
void SdlMixerAudio::SetVolume(Voice voice, float volume) { mixer_.SetVolume(voice, volume); }
void SdlMixerAudio::PauseAll(bool paused) { mixer_.PauseAll(paused); }

}  // namespace backend
