// A first game heard through the game's own mixer, rendered offline in step with game time:
// the starting coins, the first belt bought, the tutorial hearse. With QA_LOUDNESS_REPORT set
// the test prints the peak and RMS of every second (dBFS) of the first minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SoftMixer.h"
#include "support/StagedPlay.h"

namespace {

constexpr int kRate = 44100;

// Plays through the mixer and remembers which clip every voice was.
class Recording final : public engine::AudioDevice {
 public:
  struct Start {
    std::string clip;
    Voice voice;
  };
  explicit Recording(engine::SoftMixer& mixer) : mixer_(mixer) {}
  std::string_view Name() const override { return "recording"; }
  Voice Start(const engine::AudioClip& clip, const engine::VoiceParams& params) override {
    const Voice voice = mixer_.Start(clip, params);
    starts.push_back({clip.Name(), voice});
    return voice;
  }
  void Pause(Voice voice) override { mixer_.Pause(voice); }
  void Resume(Voice voice) override { mixer_.Resume(voice); }
  void Stop(Voice voice) override { mixer_.Stop(voice); }
  void SetVolume(Voice voice, float volume) override { mixer_.SetVolume(voice, volume); }
  void PauseAll(bool paused) override { mixer_.PauseAll(paused); }

  std::vector<struct Start> starts;

 private:
  engine::SoftMixer& mixer_;
};

double Db(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -120.0; }

TEST(FirstGameSound, AMinuteOfPlayNeverClipsAndEveryPickupIsHeard) {
  engine::SoftMixer mixer(kRate);  // outlives the game, whose sources stop on it at the end
  testing_support::StagedPlay play({.scene = SceneType::ONE});
  auto device = std::make_unique<Recording>(mixer);
  Recording& recording = *device;
  // In before the first frame, when the scene's audio manager starts its music.
  play.Game().Engine().GetAudio().SetDevice(std::move(device));

  std::vector<float> out;
  const double begin = play.Now();
  auto render = [&] {
    const auto want = static_cast<std::size_t>((play.Now() - begin) * kRate);
    if (want <= out.size()) return;
    std::vector<std::int16_t> stereo(2 * (want - out.size()));
    mixer.Render(stereo.data(), stereo.size() / 2);
    for (std::size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i] / 32768.0f);
  };
  auto until = [&](double seconds) {
    return [&, seconds] {
      render();
      return play.Now() - begin >= seconds;
    };
  };
  play.Do(R"({"walk_to": "NewbieMoneypos"})");
  ASSERT_TRUE(play.Until("the starting piles", until(20.0), 21.0));
  play.Do(R"({"walk_to": "m_ConveyorBeltUIPoint[0]"})");
  ASSERT_TRUE(play.Until("a minute of play", until(60.0), 41.0));

  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  EXPECT_LT(peak, 32767.0f / 32768.0f) << "a sample at full scale";
  EXPECT_LE(peak, engine::SoftMixer::kCeiling + 1e-3f);

  ASSERT_FALSE(recording.starts.empty());
  EXPECT_EQ(recording.starts.front().clip, "Audios/Background") << "the scene's music";
  int pickups = 0;
  for (const auto& start : recording.starts) {
    if (start.clip != "Audios/Money") continue;
    ++pickups;
    EXPECT_GT(mixer.HeardPeak(start.voice), 0.1f) << "pickup " << pickups << " not heard";
  }
  EXPECT_EQ(pickups, 26);

  // Music under everything: no second of the minute is digital silence.
  for (std::size_t at = 0; at + kRate <= out.size(); at += kRate) {
    double sum = 0.0;
    float loudest = 0.0f;
    for (std::size_t i = at; i < at + kRate; ++i) {
      sum += double{out[i]} * out[i];
      loudest = std::max(loudest, std::fabs(out[i]));
    }
    EXPECT_GT(loudest, 0.005f) << "second " << at / kRate << " is silent";
    if (std::getenv("QA_LOUDNESS_REPORT"))
      std::printf("second %2zu: peak %6.1f dBFS, RMS %6.1f dBFS\n", at / kRate, Db(loudest),
                  Db(std::sqrt(sum / kRate)));
  }
}

}  // namespace
