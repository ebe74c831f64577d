#include "platform/backend/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/backend/SdlSubsystems.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/DebugLog.h"

namespace backend {

namespace {

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

// A mono 16-bit RIFF WAV of the samples, declared at `rate`.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  PutTag(wav, "RIFF");
  PutLE(wav, 36 + dataBytes, 4);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  PutLE(wav, 16, 4);                                    // format chunk size
  PutLE(wav, 1, 2);                                     // PCM
  PutLE(wav, 1, 2);                                     // mono
  PutLE(wav, static_cast<std::uint32_t>(rate), 4);      // samples per second
  PutLE(wav, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
  PutLE(wav, 2, 2);                                     // bytes per frame
  PutLE(wav, 16, 2);                                    // bits per sample
  PutTag(wav, "data");
  PutLE(wav, dataBytes, 4);
  for (std::int16_t s : samples) PutLE(wav, static_cast<std::uint16_t>(s), 2);
  return wav;
}

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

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
  sdlAudioUp = true;
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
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

SdlMixerAudio::SdlMixerAudio(std::string name) : name_(std::move(name)), channels_(kChannels) {}

SdlMixerAudio::~SdlMixerAudio() {
  Mix_HaltChannel(-1);
  for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  StopSdlAudio();
}

Mix_Chunk* SdlMixerAudio::ChunkFor(const engine::AudioClip& clip, float pitch) {
  const int rate =
      std::clamp(static_cast<int>(std::lround(clip.SampleRate() * pitch)), 1000, 384000);
  auto key = std::make_pair(clip.Name(), rate);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  std::vector<std::uint8_t> wav = WavBytes(clip.Samples(), rate);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // converts into its own buffer
  chunks_.emplace(std::move(key), chunk);
  return chunk;
}

int SdlMixerAudio::FreeOrLeastImportantChannel(int priority) const {
  int best = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (!Mix_Playing(ch) && !Mix_Paused(ch)) return ch;
    const int p = channels_[static_cast<std::size_t>(ch)].priority;
    if (p >= priority && (best < 0 || p > channels_[static_cast<std::size_t>(best)].priority))
      best = ch;
  }
  return best;
}

int SdlMixerAudio::ChannelOf(Voice voice) const {
  if (voice == 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[static_cast<std::size_t>(ch)].voice == voice) return ch;
  return -1;
}

engine::AudioDevice::Voice SdlMixerAudio::Start(const engine::AudioClip& clip,
                                                const engine::VoiceParams& params) {
  if (clip.Samples().empty() || params.pitch <= 0.0f) return 0;
  Mix_Chunk* chunk = ChunkFor(clip, params.pitch);
  const int ch = chunk ? FreeOrLeastImportantChannel(params.priority) : -1;
  if (ch < 0) return 0;
  Mix_HaltChannel(ch);
  Mix_Volume(ch, MixVolume(params.volume));
  if (Mix_PlayChannel(ch, chunk, params.loop ? -1 : 0) < 0) return 0;
  if (++last_ == 0) ++last_;
  channels_[static_cast<std::size_t>(ch)] = {last_, params.priority};
  return last_;
}

void SdlMixerAudio::Pause(Voice voice) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixerAudio::Resume(Voice voice) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixerAudio::Stop(Voice voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channels_[static_cast<std::size_t>(ch)] = {};
}

void SdlMixerAudio::SetVolume(Voice voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

}  // namespace backend
