#pragma once
// The windowed game's audio device: SDL2_mixer on the default sound card, 44.1 kHz 16-bit
// stereo. The sound card is fed by the game's own mixer (engine::SoftMixer, through the
// mixer's music hook), so what is heard is what the offline renders in the tests measure:
// stacked starts cascade, the master has headroom and a limiter, and pausing holds every
// voice. When all 32 voices are busy, a new voice takes the place of the least important
// voice that is no more important than itself.
//
// Opening fails cleanly where there is no sound card (SDL then tries ALSA and the mixer does
// not open): the game carries on with the null device. Stopping SDL audio after a failed open
// can take a tenth of a second (SDL waits for its ALSA hotplug thread), so the game opens the
// device on a start-up thread (SdlAudioOpener) that also does that stop.
#include <memory>
#include <string>

#include "platform/engine/AudioDevice.h"
#include "platform/engine/SoftMixer.h"

namespace engine {
class AudioSystem;
class DebugLog;
}  // namespace engine

namespace backend {

class SdlMixerAudio final : public engine::AudioDevice {
 public:
  static constexpr int kChannels = engine::SoftMixer::kVoices;
  static constexpr int kRate = 44100;  // device samples per second

  // The opened device, or nullptr with the reason in error.
  static std::unique_ptr<SdlMixerAudio> Open(std::string& error);
  // Open without the stop of SDL audio after a failure: sdlAudioUp says whether the caller
  // still has to StopSdlAudio().
  static std::unique_ptr<SdlMixerAudio> OpenLeavingSdlAudio(std::string& error, bool& sdlAudioUp);
  static void StopSdlAudio();
  // Opens and installs the device into the engine's audio, or keeps the null device and
  // writes one line to the debug log saying why.
  static void InstallOrStaySilent(engine::AudioSystem& audio, engine::DebugLog& log);
  // The same with a device opened elsewhere (nullptr: error says why).
  static void InstallOrStaySilent(std::unique_ptr<SdlMixerAudio> device, const std::string& error,
                                  engine::AudioSystem& audio, engine::DebugLog& log);

  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;
  ~SdlMixerAudio() override;

  std::string_view Name() const override { return name_; }
  Voice Start(const engine::AudioClip& clip, const engine::VoiceParams& params) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void PauseAll(bool paused) override;

 private:
  explicit SdlMixerAudio(std::string name);
  static void Feed(void* self, unsigned char* stream, int bytes);

  std::string name_;
  engine::SoftMixer mixer_;
};

}  // namespace backend
