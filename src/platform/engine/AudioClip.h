#pragma once
// A sound held in memory: mono 16-bit PCM at its own sample rate, made by the clip
// synthesiser from a recipe in assets/Audios/. Clips are owned by the clip library and shared
// by every source that plays them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

  // The resource path it was loaded from ("Audios/Money").
  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }  // samples per second
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  // Seconds at pitch 1.
  float Length() const { return length_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
  float length_;
};

}  // namespace engine
