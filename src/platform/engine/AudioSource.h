#pragma once
// A sound source on a scene object: which clip it plays and how (loop, pitch, volume,
// priority, mute, positional blend), and whether it is playing, paused or stopped.
//
// The state is the engine's own: the audio system advances every playing source by the
// frame's unscaled time times its pitch and stops a clip that is not looping when its length
// has run out, whatever device (if any) is heard. A source with no clip plays silence, that
// is: Play leaves it stopped. Deactivating the object stops the source.
#include <functional>

#include "platform/engine/AudioDevice.h"
#include "platform/engine/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
 public:
  enum class State { Stopped, Playing, Paused };

  // Settings. Changing the clip stops the source.
  const AudioClip* Clip() const { return clip_; }
  void SetClip(const AudioClip* clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  int Priority() const { return priority_; }
  void SetPriority(int priority);  // clamped to 0..256, 0 = most important
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);  // clamped to 0..1
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Playback.
  void Play();  // from the start, also when already playing
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const { return state_ == State::Playing; }
  State GetState() const { return state_; }
  float Time() const { return time_; }  // seconds into the clip

  // Told once when this source goes away (its owner forgets it).
  void SetDestroyListener(std::function<void(AudioSource&)> listener) {
    destroyListener_ = std::move(listener);
  }

  // The audio system's clock: moves the play position on; false when the clip ran out.
  bool Advance(float unscaledSeconds);

  // Scene-set: "clip" (resource path), "loop", "pitch", "volume", "priority", "mute",
  // "spatialBlend", "playOnAwake".
  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem& System() const;
  VoiceParams Params() const;
  void ApplyVolume();
  void EndVoice(bool stopDevice = true);

  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  int priority_ = 128;
  bool mute_ = false;
  float spatialBlend_ = 0.0f;
  bool playOnAwake_ = true;

  State state_ = State::Stopped;
  float time_ = 0.0f;
  AudioDevice::Voice voice_ = 0;
  std::function<void(AudioSource&)> destroyListener_;
};

}  // namespace engine
