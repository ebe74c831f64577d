#pragma once
// Turns a clip recipe into mono 16-bit PCM. Pure and deterministic: the same recipe always
// gives the same samples (noise comes from a seeded generator).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/ClipRecipe.h"

namespace engine {

class ClipSynth {
 public:
  static constexpr float kMaxSeconds = 30.0f;  // longest clip a recipe may ask for
  static constexpr int kMaxRepeat = 64;

  // What is wrong with the recipe, one message per field ("voices.1.wave: unknown waveform
  // \"sinus\""); empty when it can be synthesised.
  static std::vector<std::string> Check(const ClipRecipe& recipe);
  // The recipe's seconds: its length, or the end of its last voice.
  static float Duration(const ClipRecipe& recipe);
  // Synthesises a checked recipe.
  static std::unique_ptr<AudioClip> Synthesise(const ClipRecipe& recipe, std::string name);
};

}  // namespace engine
