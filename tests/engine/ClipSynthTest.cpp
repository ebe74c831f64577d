/*
 * Turns recipes built in memory into sample clips and checks the samples themselves: length,
 * silence, loudness, pitch and the seam of a loop. The last test runs the recipe check alone,
 * which returns one message per bad field. The tests start from a default voice, which is itself a
 * valid recipe, and change only the fields they are about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/ClipSynth.h"

namespace {

using engine::ClipRecipe;
using engine::ClipSynth;
using engine::ClipVoice;

ClipRecipe OneVoice(const ClipVoice& v) {
  ClipRecipe r;
  r.voices.push_back(v);
  return r;
}

int Peak(const engine::AudioClip& clip) {
  int peak = 0;
  // Widened to int before taking the absolute value, since 16 bits can hold -32768 but not 32768.
  for (auto s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(ClipSynth, ClipLastsUntilItsLastVoiceEndsUnlessALengthIsGiven) {
  ClipVoice v;
  v.start = 0.1f;
  v.length = 0.2f;
  v.repeat = 3;
  v.every = 0.25f;
  ClipRecipe r = OneVoice(v);
  auto clip = ClipSynth::Synthesise(r, "Audios/Test");
  // Three soundings start at 0.1, 0.35 and 0.6 s, and the last one ends at 0.8 s. The gap counts
  // twice, not three times.
  EXPECT_NEAR(clip->Length(), 0.1f + 2 * 0.25f + 0.2f, 1e-4f);
  EXPECT_EQ(clip->Name(), "Audios/Test");
  r.length = 2.0f;
  EXPECT_NEAR(ClipSynth::Synthesise(r, "x")->Length(), 2.0f, 1e-4f);
}

TEST(ClipSynth, SameRecipeGivesTheSameSamplesAndSilenceBeforeTheVoiceStarts) {
  ClipVoice v;
  v.wave = "noise";
  v.start = 0.05f;
  v.length = 0.05f;
  ClipRecipe r = OneVoice(v);
  auto a = ClipSynth::Synthesise(r, "a");
  auto b = ClipSynth::Synthesise(r, "b");
  EXPECT_EQ(a->Samples(), b->Samples());
  // One sample short of the voice's start, so that rounding of the start position cannot matter.
  const auto quiet = static_cast<std::size_t>(0.05 * r.sampleRate) - 1;
  EXPECT_TRUE(std::all_of(a->Samples().begin(), a->Samples().begin() + quiet,
                          [](auto s) { return s == 0; }));
  // Without this, an entirely silent clip would pass both checks above.
  EXPECT_GT(Peak(*a), 1000);
}

TEST(ClipSynth, EveryWaveformSoundsAndStaysWithinFullScale) {
  for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
    ClipVoice v;
    v.wave = wave;
    v.gain = 1.0f;
    ClipRecipe r = OneVoice(v);
    r.gain = 2.0f;  // louder than full scale: clipped, never wrapped
    auto clip = ClipSynth::Synthesise(r, wave);
    // The lower bound shows that the wave is near full scale. The upper one also rules out -32768,
    // whose absolute value is 32768.
    EXPECT_GT(Peak(*clip), 20000) << wave;
    EXPECT_LE(Peak(*clip), 32767) << wave;
  }
}

TEST(ClipSynth, PitchSweepMovesFromTheFirstToTheLastPitch) {
  ClipVoice v;
  v.length = 1.0f;
  v.fromHz = 100.0f;
  v.toHz = 800.0f;
  // With no envelope the level does not fade in or out, so sign changes depend on the pitch alone.
  v.attack = v.decay = v.release = 0.0f;
  auto clip = ClipSynth::Synthesise(OneVoice(v), "sweep");
  // Counts sign changes between neighbouring samples, about two for each cycle of the wave.
  auto crossings = [&](std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
      if ((clip->Samples()[i - 1] < 0) != (clip->Samples()[i] < 0)) ++n;
    return n;
  };
  const std::size_t tenth = clip->Samples().size() / 10;
  // If the pitch rises evenly, the first tenth averages 135 Hz and has about 27 crossings, the
  // last 765 Hz and about 153. A quarter of that is 38, so the test leaves some slack.
  EXPECT_LT(crossings(0, tenth), crossings(9 * tenth, 10 * tenth) / 4);
}

TEST(ClipSynth, ALoopEndsWhereItBegins) {
  ClipVoice v;
  v.length = 1.0f;
  v.fromHz = v.toHz = 110.3f;  // not a whole number of cycles in a second: snapped to 110
  v.attack = v.decay = v.release = 0.0f;
  // 0.7 cycles do not fit into one second either, so the tremolo must also be fitted to the loop
  // or the level would jump at the seam.
  v.tremoloHz = 0.7f;
  v.tremoloDepth = 0.5f;
  ClipRecipe r = OneVoice(v);
  r.loop = true;
  auto clip = ClipSynth::Synthesise(r, "loop");
  const auto& s = clip->Samples();
  // The step across the seam is no bigger than an ordinary step of the wave.
  int seam = std::abs(s.front() - s.back());
  int step = std::abs(s[1] - s[0]);
  // The extra 2 allows for rounding the samples to whole numbers.
  EXPECT_LE(seam, step + 2);
}

TEST(ClipSynth, BadRecipesNameTheField) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(ClipRecipe&);
    const char* message;
  };
  const Case cases[] = {
      {"unknown wave", [](ClipRecipe& r) { r.voices[0].wave = "sinus"; },
       "voices.0.wave: unknown waveform \"sinus\" (sine, square, triangle, saw, noise)"},
      {"zero length", [](ClipRecipe& r) { r.voices[0].length = 0.0f; },
       "voices.0.length: must be more than 0"},
      {"no pitch", [](ClipRecipe& r) { r.voices[0].fromHz = 0.0f; },
       "voices.0.fromHz: pitches must be more than 0"},
      {"gain", [](ClipRecipe& r) { r.voices[0].gain = 1.5f; },
       "voices.0.gain: must be between 0 and 1"},
      {"repeat", [](ClipRecipe& r) { r.voices[0].repeat = 0; }, "voices.0.repeat: must be 1 to 64"},
      {"rate", [](ClipRecipe& r) { r.sampleRate = 100; }, "sampleRate: must be 8000 to 96000"},
      {"no voices", [](ClipRecipe& r) { r.voices.clear(); },
       "voices: a clip needs at least one voice"},
      {"too long", [](ClipRecipe& r) { r.length = 31.0f; },
       "length: a clip lasts more than 0 and at most 30 seconds"},
      {"not a number", [](ClipRecipe& r) { r.voices[0].attack = std::nanf(""); },
       "voices.0.attack: envelope times must be 0 or more"},
  };
  for (const Case& c : cases) {
    ClipRecipe r = OneVoice({});
    c.spoil(r);
    std::vector<std::string> errors = ClipSynth::Check(r);
    // Each case spoils one field, so a second message would mean that one mistake is reported
    // twice. The not-a-number case matters because NaN compares false with everything, and a bare
    // "less than 0" test would let it through.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0], c.message) << c.what;
  }
  EXPECT_TRUE(ClipSynth::Check(OneVoice({})).empty());
}

}  // namespace
