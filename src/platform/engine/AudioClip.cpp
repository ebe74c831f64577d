/*
 * Takes over a sound's samples and works out its duration once, at construction.
 */
#include "platform/engine/AudioClip.h"

#include <utility>

namespace engine {

// A rate of 0 or less becomes 1, preventing division by zero; length_ must stay declared after
// samples_ and sampleRate_, which it reads.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      samples_(std::move(samples)),
      length_(static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_)) {}

}  // namespace engine
