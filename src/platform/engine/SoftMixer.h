#pragma once
// The game's own mixer: every voice is summed here in floating point and one stereo 16-bit
// stream comes out, so that what a player hears is decided in engine code and can be rendered
// offline (tests, loudness measurements) exactly as the sound card gets it.
//
// What keeps the mix clean:
// - Stacking: a clip started again within kStackSeconds of its last start is put off to that
//   start plus kStackSeconds, detuned a little and made a little quieter, so 26 coin pickups
//   in four frames cascade like a shower instead of adding up in phase.
// - At most kVoicesPerClip voices of one clip; the oldest fades out for a newer one.
// - Stops and steals fade over a few milliseconds instead of cutting the wave (no clicks).
// - Master headroom (kMasterGain) and a peak limiter that never lets a sample past kCeiling.
// - PauseAll holds every voice where it is and renders silence.
//
// Thread safe: the sound card's thread renders while the game starts and stops voices.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioDevice.h"

namespace engine {

class SoftMixer final : public AudioDevice {
 public:
  static constexpr int kVoices =
      32;  // voices heard at once; a full mixer drops the least important
  static constexpr int kVoicesPerClip = 6;  // copies of one clip heard at once
  static constexpr float kStackSeconds = 0.04f;
  static constexpr float kStackedTrim = 0.6f;  // stacked copies sit 4.4 dB under the first
  static constexpr float kMasterGain = 0.5f;   // -6 dB of headroom for overlapping effects
  static constexpr float kCeiling = 0.891f;    // -1 dBFS, the limiter's ceiling
  static constexpr float kFadeSeconds = 0.006f;

  explicit SoftMixer(int rate, std::string name = "mixer");

  std::string_view Name() const override { return name_; }
  Voice Start(const AudioClip& clip, const VoiceParams& params) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void PauseAll(bool paused) override;

  // Fills frames of interleaved stereo (left, right) and moves every voice on.
  void Render(std::int16_t* stereo, std::size_t frames);
  int Rate() const { return rate_; }
  // Voices playing, paused or still waiting for their stacked start.
  std::size_t ActiveVoices() const;
  // The loudest sample the voice has put into the mix so far, before the master gain; 0 when
  // it was never heard (or is unknown).
  float HeardPeak(Voice voice) const;

 private:
  struct Samples {
    int rate = 0;
    std::vector<float> data;
  };
  struct Playing {
    Voice id = 0;
    std::string clip;
    std::shared_ptr<const Samples> samples;
    double position = 0.0;  // in clip samples
    double step = 1.0;      // clip samples per output frame
    long delay = 0;         // output frames before it starts
    long startAt = 0;       // mixer frame it starts at
    float volume = 1.0f;
    float gain = 0.0f;  // the volume as heard, ramped towards volume (or 0 when ending)
    float trim = 1.0f;  // kStackedTrim for a stacked copy
    bool loop = false;
    bool paused = false;
    bool ending = false;
    int priority = 128;
    float peak = 0.0f;
  };

  std::shared_ptr<const Samples> SamplesFor(const AudioClip& clip);
  void Stack(Playing& voice);
  void LimitCopies();
  bool MakeRoom(int priority);
  Playing* Find(Voice voice);
  const Playing* Find(Voice voice) const;
  // Adds the voice into the mix; false when it has finished.
  bool MixVoice(Playing& voice, std::vector<float>& mix);
  float Limit(float sample);

  int rate_;
  std::string name_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Samples>, std::less<>> cache_;
  std::vector<Playing> voices_;
  std::map<Voice, float> finishedPeaks_;
  std::vector<float> mix_;
  long clock_ = 0;  // frames rendered
  float limiterGain_ = 1.0f;
  bool paused_ = false;
  Voice last_ = 0;
};

}  // namespace engine
