/*
 * Binds the recipe's members to their field names, which are the JSON keys: after a rename here,
 * recipes still using the old key have it logged and ignored.
 */
#include "platform/engine/ClipRecipe.h"

namespace engine {

void ClipVoice::Reflect(FieldVisitor& v) {
  v("wave", wave)("start", start)("length", length)("fromHz", fromHz)("toHz", toHz);
  v("duty", duty)("attack", attack)("decay", decay)("sustain", sustain)("release", release);
  v("gain", gain)("lowpassHz", lowpassHz)("tremoloHz", tremoloHz)("tremoloDepth", tremoloDepth);
  v("repeat", repeat)("every", every)("seed", seed);
}

void ClipRecipe::Reflect(FieldVisitor& v) {
  v("sampleRate", sampleRate)("length", length)("gain", gain)("loop", loop)("voices", voices);
}

}  // namespace engine
