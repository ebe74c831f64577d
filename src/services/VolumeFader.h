#pragma once
// The sound manager's gradual pauses and resumes: a source's volume runs over 2 s of game time
// (out-quad, the tween engine's default ease) down to 0 before it pauses, or up from 0 to its
// channel's volume after it resumes. A new operation on a source cancels its running fade and
// puts the channel volume back.
#include <vector>

namespace engine {
class AudioSource;
}

class VolumeFader {
 public:
  static constexpr float kSeconds = 2.0f;  // length of every fade

  // Fades to 0, then restores *channelVolume and pauses the source.
  void FadeOutAndPause(engine::AudioSource& source, const float* channelVolume);
  // Sets the volume to 0 and fades it up to *channelVolume (the caller resumes the source).
  void FadeIn(engine::AudioSource& source, const float* channelVolume);
  // Stops the source's fade, if any, and sets its volume to its channel's.
  void Cancel(engine::AudioSource& source);
  // Drops the source's fade without touching it (the source is going away).
  void Forget(const engine::AudioSource& source);
  void Advance(float seconds);
  bool IsFading(const engine::AudioSource& source) const;

 private:
  struct Fade {
    engine::AudioSource* source;
    const float* channelVolume;
    float from;
    float elapsed;
    bool out;  // down to 0 then pause; otherwise up to the channel volume
  };
  void Start(engine::AudioSource& source, const float* channelVolume, bool out);
  static void Finish(const Fade& fade);

  std::vector<Fade> fades_;
};
