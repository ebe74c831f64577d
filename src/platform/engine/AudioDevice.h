#pragma once
// Where playing sources are heard: the sound card through SDL2_mixer in the windowed game, or
// nothing at all (NullAudioDevice) headless and whenever no device could be opened.
//
// The device only renders. Whether a source is playing, paused or stopped, and when a clip has
// run out, is decided by the engine (AudioSystem) from the clip's length, the same way with
// every device, so that the game and its tests behave alike with and without sound.
#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

// How one voice is played; fixed at its start except the volume.
struct VoiceParams {
  bool loop = false;
  float pitch = 1.0f;         // playback speed, 1 = as recorded
  float volume = 1.0f;        // 0..1, already 0 when the source is muted
  int priority = 128;         // 0 = most important, 256 = least; a full device drops the least
  float spatialBlend = 0.0f;  // 0 = flat, 1 = fully positional
};

class AudioDevice {
 public:
  using Voice = std::uint32_t;  // 0 = no voice

  virtual ~AudioDevice() = default;
  virtual std::string_view Name() const = 0;

  // Starts the clip from its beginning; 0 when it cannot be heard (the source still plays).
  virtual Voice Start(const AudioClip& clip, const VoiceParams& params) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  // Holds every voice where it is (the app lost focus or the pause menu is open) and lets
  // them carry on; devices that hear nothing ignore it.
  virtual void PauseAll(bool /*paused*/) {}
};

// Hears nothing; hands out voice numbers so that sources behave as with a real device.
class NullAudioDevice final : public AudioDevice {
 public:
  std::string_view Name() const override { return "none"; }
  Voice Start(const AudioClip&, const VoiceParams&) override {
    if (++last_ == 0) ++last_;
    return last_;
  }
  void Pause(Voice) override {}
  void Resume(Voice) override {}
  void Stop(Voice) override {}
  void SetVolume(Voice, float) override {}

 private:
  Voice last_ = 0;
};

}  // namespace engine
