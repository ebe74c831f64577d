#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/ClipLibrary.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/SoftMixer.h"

namespace {

constexpr int kRate = 44100;

// The left channel of frames rendered by the mixer, as -1..1.
std::vector<float> Render(engine::SoftMixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> stereo(2 * frames);
  mixer.Render(stereo.data(), frames);
  std::vector<float> left(frames);
  for (std::size_t i = 0; i < frames; ++i) left[i] = static_cast<float>(stereo[2 * i]) / 32768.0f;
  return left;
}

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

class GameClips : public ::testing::Test {
 protected:
  void SetUp() override { backend::InstallJsonCodec(); }
  const engine::AudioClip& Clip(const std::string& name) {
    const engine::AudioClip* clip = clips.Load(QA_ASSET_DIR, "Audios/" + name);
    EXPECT_NE(clip, nullptr) << name;
    return *clip;
  }
  engine::DebugLog log;
  engine::ClipLibrary clips{log};
};

// 26 coin pickups in four frames, each clip at full volume: they cascade one after another,
// every one is heard, and the sum never reaches full scale.
TEST_F(GameClips, ManyStartsOfOneClipCascadeAndNeverClip) {
  engine::SoftMixer mixer(kRate);
  const engine::AudioClip& money = Clip("Money");
  std::vector<engine::AudioDevice::Voice> voices;
  std::vector<float> out;
  for (int frame = 0; frame < 4; ++frame) {
    for (int i = 0; i < 7 && voices.size() < 26; ++i)
      voices.push_back(mixer.Start(money, {false, 1.0f, 1.0f, 20, 0.0f}));
    std::vector<float> part = Render(mixer, kRate / 60);
    out.insert(out.end(), part.begin(), part.end());
  }
  std::vector<float> rest = Render(mixer, std::size_t{3} * kRate);
  out.insert(out.end(), rest.begin(), rest.end());

  EXPECT_LE(Peak(out), engine::SoftMixer::kCeiling + 1e-3f);
  EXPECT_LT(Peak(out), 32767.0f / 32768.0f);
  for (std::size_t i = 0; i < voices.size(); ++i)
    EXPECT_GT(mixer.HeardPeak(voices[i]), 0.1f) << "pickup " << i << " was not heard";
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
  // A shower lasts longer than one clip (about a second), not a single loud burst.
  std::size_t lastLoud = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (std::fabs(out[i]) > 0.02f) lastLoud = i;
  EXPECT_GT(static_cast<double>(lastLoud) / kRate, money.Length() + 0.5);
}

TEST_F(GameClips, PausingHoldsEveryVoiceAndResumingCarriesOn) {
  engine::SoftMixer mixer(kRate);
  const auto voice = mixer.Start(Clip("Unlock"), {false, 1.0f, 1.0f, 20, 0.0f});
  const std::vector<float> before = Render(mixer, kRate / 10);
  mixer.PauseAll(true);
  EXPECT_EQ(Peak(Render(mixer, kRate)), 0.0f) << "a paused mixer is silent";
  EXPECT_EQ(mixer.ActiveVoices(), 1u) << "and keeps its voices";
  mixer.PauseAll(false);
  EXPECT_GT(Peak(Render(mixer, kRate / 10)), 0.05f) << "the clip carries on where it was";
  EXPECT_GT(Peak(before), 0.05f);
  mixer.Stop(voice);
  Render(mixer, kRate / 50);
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

// A stop fades over a few milliseconds: no sample-to-sample jump bigger than the wave's own.
TEST_F(GameClips, AStopFadesInsteadOfCutting) {
  engine::SoftMixer mixer(kRate);
  const auto voice = mixer.Start(Clip("Background"), {true, 1.0f, 1.0f, 0, 0.0f});
  std::vector<float> out = Render(mixer, std::size_t{kRate} * 2);
  float steepest = 0.0f;
  for (std::size_t i = 1; i < out.size(); ++i)
    steepest = std::max(steepest, std::fabs(out[i] - out[i - 1]));
  mixer.Stop(voice);
  std::vector<float> tail = Render(mixer, kRate / 20);
  float jump = std::fabs(tail[0] - out.back());
  for (std::size_t i = 1; i < tail.size(); ++i)
    jump = std::max(jump, std::fabs(tail[i] - tail[i - 1]));
  EXPECT_LE(jump, steepest * 1.1f + 1e-4f);
  EXPECT_EQ(tail.back(), 0.0f);
}

// Each scene's music loops: across the seam the wave moves no more than it does anywhere else
// (no click), and it is heard all the way round (no dead second).
TEST_F(GameClips, TheMusicLoopsWithoutAClick) {
  for (const char* name : {"Background", "BackgroundMorning"}) {
    const engine::AudioClip& music = Clip(name);
    const std::vector<std::int16_t>& s = music.Samples();
    ASSERT_GT(s.size(), 100u);
    int steepest = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), steepest) << name;
    EXPECT_LT(std::abs(s.front() - s.back()), 200) << name;
    const auto second = static_cast<std::size_t>(music.SampleRate());
    for (std::size_t at = 0; at + second <= s.size(); at += second) {
      int loudest = 0;
      for (std::size_t i = at; i < at + second; ++i)
        loudest = std::max(loudest, std::abs(int{s[i]}));
      EXPECT_GT(loudest, 1000) << name << " is silent in second " << at / second;
    }
  }
}

// Every clip the game plays is heard on a small speaker: a good share of its energy lies above
// 300 Hz (measured after a first-order high-pass at 300 Hz), and no clip carries DC.
TEST_F(GameClips, EffectsReachSmallSpeakersWithoutDC) {
  for (const char* name : {"Button", "Money", "Bear1", "Dig", "Unlock", "Run"}) {
    const engine::AudioClip& clip = Clip(name);
    const double rate = clip.SampleRate();
    const double a = 1.0 / (1.0 + 2.0 * M_PI * 300.0 / rate);
    double total = 0.0, high = 0.0, sum = 0.0, prevIn = 0.0, prevOut = 0.0;
    for (std::int16_t v : clip.Samples()) {
      const double x = v / 32768.0;
      const double y = a * (prevOut + x - prevIn);
      prevIn = x;
      prevOut = y;
      total += x * x;
      high += y * y;
      sum += x;
    }
    EXPECT_GT(high / total, 0.25) << name << " is mostly below 300 Hz";
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip.Samples().size())), 0.01) << name;
  }
}

}  // namespace
