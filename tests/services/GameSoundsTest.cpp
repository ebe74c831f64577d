/*
 * Loads sound clips by name and checks their raw samples, so a sound that is silent, clipped, too
 * long or wrong in pitch fails without anyone listening. The tests fetch clips through the
 * fixture's Clip(); pitch is judged by counting zero crossings and loudness by the largest sample.
 * The loop test also compares the last sample with the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Engine.h"
#include "services/ClipData.h"

namespace {

// How often the wave crosses zero, per second: a rough measure of how high a sound is.
double CrossingsPerSecond(const engine::AudioClip& clip) {
  int n = 0;
  const auto& s = clip.Samples();
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  // A steady tone crosses zero twice per cycle, so the 1500 asked of Money below is about 750 Hz.
  return n / clip.Length();
}

int Peak(const engine::AudioClip& clip) {
  int peak = 0;
  // Measured as int, a sample of -32768 counts as 32768 and so fails the check for less than
  // 32767.
  for (auto s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

class GameSounds : public ::testing::Test {
 protected:
  GameSounds() {
    backend::InstallJsonCodec();
    engine.GetResources().SetAssetDirectory(QA_ASSET_DIR);
  }
  const engine::AudioClip& Clip(const char* name) {
    const engine::AudioClip* clip = clips.audiodata(name);
    // Thrown, not asserted: a reference has to be returned, and the exception fails the test with
    // the missing name.
    if (!clip) throw std::runtime_error(std::string("no clip ") + name);
    return *clip;
  }
  engine::Engine engine{{}};
  ClipData clips;
};

TEST_F(GameSounds, EverySoundTheGamePlaysIsAShortAudibleEffect) {
  for (const char* name : {"Button", "Money", "Bear1", "Dig", "Unlock", "Run"}) {
    const engine::AudioClip& clip = Clip(name);
    EXPECT_GT(clip.Length(), 0.05f) << name;
    EXPECT_LT(clip.Length(), 1.0f) << name;
    EXPECT_GT(Peak(clip), 6000) << name;  // heard, and not clipped flat
    EXPECT_LT(Peak(clip), 32767) << name;
  }
  // Loading the clips must not have logged anything either.
  EXPECT_EQ(engine.Log().TotalWritten(), 0u);
}

TEST_F(GameSounds, CoinsRingHighAndCoffinsLandLow) {
  EXPECT_GT(CrossingsPerSecond(Clip("Money")), 1500.0);
  EXPECT_GT(CrossingsPerSecond(Clip("Unlock")), 800.0);
  EXPECT_LT(CrossingsPerSecond(Clip("Bear1")), 600.0);
  EXPECT_LT(Clip("Button").Length(), Clip("Money").Length());
}

TEST_F(GameSounds, TheBackgroundLoopIsLongQuietAndSeamless) {
  const engine::AudioClip& loop = Clip("Background");
  EXPECT_GE(loop.Length(), 4.0f);
  EXPECT_LT(Peak(loop), 32767 / 2);
  // The step across the seam is no bigger than the steepest step inside the loop.
  const auto& s = loop.Samples();
  int steepest = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), steepest + 2);  // +2: rounding to 16 bits
}

}  // namespace
