// Synthesis, voice by voice, into a float mix that is scaled, clipped and quantised at the end.
//
// A voice is a waveform read from a phase that runs at the voice's pitch (an exponential sweep
// from fromHz to toHz over its length), shaped by an attack/decay/sustain level and a linear
// release over its last seconds, optionally low-passed (a one-pole filter: enough to turn white
// noise into a thud or a scrape) and wobbled by a tremolo. Repeats are copies placed `every`
// seconds apart. A loop snaps steady pitches and tremolos to whole cycles of the clip, so the
// last sample runs into the first without a click. Squares and saws are band-limited and
// squares carry no DC.
#include "platform/engine/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool KnownWave(const std::string& wave) {
  return wave == "sine" || wave == "square" || wave == "triangle" || wave == "saw" ||
         wave == "noise";
}

// A small deterministic generator (xorshift32) for noise voices.
class Noise {
 public:
  explicit Noise(int seed) : state_(static_cast<std::uint32_t>(seed) * 2654435761u + 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

Wave WaveOf(const std::string& wave) {
  if (wave == "square") return Wave::Square;
  if (wave == "triangle") return Wave::Triangle;
  if (wave == "saw") return Wave::Saw;
  if (wave == "noise") return Wave::Noise;
  return Wave::Sine;
}

// The correction that rounds off a jump of a waveform at phase 0 over one sample (a
// polynomial band-limited step), so squares and saws do not alias into a high whine.
double Blep(double phase, double perSample) {
  if (phase < perSample) {
    const double t = phase / perSample;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - perSample) {
    const double t = (phase - 1.0) / perSample;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One sample of the waveform at phase (0..1), perSample = cycles per sample. Squares lose
// their mean (a 25% square sits at -0.5 on average), so no wave carries a DC offset.
float Waveform(Wave wave, double phase, double perSample, float duty, Noise& noise) {
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
    case Wave::Square: {
      double fall = phase - duty;
      fall -= std::floor(fall);
      const double v = (phase < duty ? 1.0 : -1.0) + Blep(phase, perSample) - Blep(fall, perSample);
      return static_cast<float>(v - (2.0 * duty - 1.0));
    }
    case Wave::Triangle: return static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0 - Blep(phase, perSample));
    case Wave::Noise: break;
  }
  return noise.Next();
}

float Envelope(const ClipVoice& v, float t) {
  float level;
  if (t < v.attack) {
    level = t / v.attack;
  } else if (t < v.attack + v.decay) {
    level = 1.0f - (1.0f - v.sustain) * ((t - v.attack) / v.decay);
  } else {
    level = v.sustain;
  }
  float untilEnd = v.length - t;
  if (v.release > 0.0f && untilEnd < v.release) level *= std::max(0.0f, untilEnd / v.release);
  return level;
}

// A rate snapped to a whole number of cycles over the clip (at least one).
double Snap(double hz, double clipSeconds) {
  double cycles = std::max(1.0, std::round(hz * clipSeconds));
  return cycles / clipSeconds;
}

void AddVoice(const ClipVoice& v, const ClipRecipe& recipe, double clipSeconds, double offset,
              std::vector<float>& mix) {
  const double rate = recipe.sampleRate;
  double from = v.fromHz, to = v.toHz, tremolo = v.tremoloHz;
  if (recipe.loop && from == to) from = to = Snap(from, clipSeconds);
  if (recipe.loop && tremolo > 0.0) tremolo = Snap(tremolo, clipSeconds);

  const auto first = static_cast<std::size_t>(std::llround(offset * rate));
  const auto count = static_cast<std::size_t>(std::llround(v.length * rate));
  const double lowpass = v.lowpassHz > 0.0f ? 1.0 - std::exp(-kTwoPi * v.lowpassHz / rate) : 1.0;
  // The exponential sweep as a constant ratio per sample.
  const double step = (from > 0.0 && to > 0.0 && count > 0)
                          ? std::exp(std::log(to / from) / static_cast<double>(count))
                          : 1.0;
  const Wave wave = WaveOf(v.wave);
  Noise noise(v.seed);
  double phase = 0.0, filtered = 0.0, hz = from;
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    float sample = Waveform(wave, phase, hz / rate, v.duty, noise);
    phase += hz / rate;
    phase -= std::floor(phase);
    hz *= step;
    filtered += lowpass * (sample - filtered);
    double level = v.gain * Envelope(v, static_cast<float>(t));
    if (tremolo > 0.0) level *= 1.0 - v.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * tremolo * t));
    mix[first + i] += static_cast<float>(filtered * level);
  }
}

void CheckVoice(const ClipVoice& v, const std::string& at, std::vector<std::string>& errors) {
  auto fail = [&](const std::string& field, const std::string& what) {
    errors.push_back(at + "." + field + ": " + what);
  };
  if (!KnownWave(v.wave))
    fail("wave", "unknown waveform \"" + v.wave + "\" (sine, square, triangle, saw, noise)");
  if (!(v.start >= 0.0f)) fail("start", "must be 0 or more");
  if (!(v.length > 0.0f)) fail("length", "must be more than 0");
  if (v.wave != "noise" && !(v.fromHz > 0.0f && v.toHz > 0.0f))
    fail("fromHz", "pitches must be more than 0");
  if (!(v.duty > 0.0f && v.duty < 1.0f)) fail("duty", "must be between 0 and 1");
  if (!(v.attack >= 0.0f && v.decay >= 0.0f && v.release >= 0.0f))
    fail("attack", "envelope times must be 0 or more");
  if (!(v.sustain >= 0.0f && v.sustain <= 1.0f)) fail("sustain", "must be between 0 and 1");
  if (!(v.gain >= 0.0f && v.gain <= 1.0f)) fail("gain", "must be between 0 and 1");
  if (!(v.lowpassHz >= 0.0f)) fail("lowpassHz", "must be 0 or more");
  if (!(v.tremoloHz >= 0.0f)) fail("tremoloHz", "must be 0 or more");
  if (!(v.tremoloDepth >= 0.0f && v.tremoloDepth <= 1.0f))
    fail("tremoloDepth", "must be between 0 and 1");
  if (v.repeat < 1 || v.repeat > ClipSynth::kMaxRepeat) fail("repeat", "must be 1 to 64");
  if (!(v.every >= 0.0f)) fail("every", "must be 0 or more");
}

}  // namespace

std::vector<std::string> ClipSynth::Check(const ClipRecipe& recipe) {
  std::vector<std::string> errors;
  if (recipe.sampleRate < 8000 || recipe.sampleRate > 96000)
    errors.push_back("sampleRate: must be 8000 to 96000");
  if (!(recipe.length >= 0.0f)) errors.push_back("length: must be 0 or more");
  if (!(recipe.gain >= 0.0f && recipe.gain <= 2.0f)) errors.push_back("gain: must be 0 to 2");
  if (recipe.voices.empty()) errors.push_back("voices: a clip needs at least one voice");
  for (std::size_t i = 0; i < recipe.voices.size(); ++i)
    CheckVoice(recipe.voices[i], "voices." + std::to_string(i), errors);
  if (errors.empty() && !(Duration(recipe) > 0.0f && Duration(recipe) <= kMaxSeconds))
    errors.push_back("length: a clip lasts more than 0 and at most 30 seconds");
  return errors;
}

float ClipSynth::Duration(const ClipRecipe& recipe) {
  if (recipe.length > 0.0f) return recipe.length;
  float end = 0.0f;
  for (const ClipVoice& v : recipe.voices)
    end = std::max(end, v.start + static_cast<float>(v.repeat - 1) * v.every + v.length);
  return end;
}

std::unique_ptr<AudioClip> ClipSynth::Synthesise(const ClipRecipe& recipe, std::string name) {
  const double seconds = Duration(recipe);
  std::vector<float> mix(static_cast<std::size_t>(std::llround(seconds * recipe.sampleRate)));
  for (const ClipVoice& v : recipe.voices)
    for (int copy = 0; copy < v.repeat; ++copy)
      AddVoice(v, recipe, seconds, v.start + static_cast<double>(copy) * v.every, mix);

  std::vector<std::int16_t> pcm(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    float s = std::clamp(mix[i] * recipe.gain, -1.0f, 1.0f);
    pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
  return std::make_unique<AudioClip>(std::move(name), recipe.sampleRate, std::move(pcm));
}

}  // namespace engine
