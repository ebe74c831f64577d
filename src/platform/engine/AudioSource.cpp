/*
 * Runs the play state of one source and keeps a device voice in step with it. Play starts a voice
 * and registers with the audio system, Advance moves the position by the clock, and EndVoice is
 * the one way back to Stopped, from Stop, a restart or the clip's end. A voice of 0 means the
 * device plays nothing, yet state and time run on as usual.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace engine {

AudioSystem& AudioSource::System() const { return Engine::Current().GetAudio(); }

VoiceParams AudioSource::Params() const {
  return {loop_, pitch_, mute_ ? 0.0f : volume_, priority_, spatialBlend_};
}

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip == clip_) return;
  // Stop before the swap: Advance reads the length of clip_ while playing, so the clip must not
  // change or become null under a running source.
  Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::ApplyVolume() {
  // Muting sends 0 but keeps volume_, so unmuting restores it. Without a voice nothing is sent;
  // Params passes the value at the next start.
  if (voice_ != 0) System().Device().SetVolume(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;  // a disabled source cannot play
  // Ends the running voice first, so a restart does not leave the old one sounding with its number
  // lost.
  EndVoice();
  if (!clip_ || clip_->Length() <= 0.0f) return;  // silence
  state_ = State::Playing;
  time_ = 0.0f;
  voice_ = System().Device().Start(*clip_, Params());
  System().Started(*this);
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (voice_ != 0) System().Device().Pause(voice_);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (voice_ != 0) System().Device().Resume(voice_);
}

void AudioSource::Stop() { EndVoice(); }

void AudioSource::EndVoice(bool stopDevice) {
  // Returning here when already stopped means Finished is told once per Play, however often Stop
  // is called.
  if (state_ == State::Stopped) return;
  if (voice_ != 0 && stopDevice) System().Device().Stop(voice_);
  voice_ = 0;
  state_ = State::Stopped;
  time_ = 0.0f;
  System().Finished(*this);
}

bool AudioSource::Advance(float unscaledSeconds) {
  // Paused and stopped sources also return true; false means that this call ended the clip.
  if (state_ != State::Playing) return true;
  // At pitch 2 a frame of 0.5 s adds 1 s. A negative pitch counts as 0, so the position stands
  // still.
  time_ += unscaledSeconds * std::max(0.0f, pitch_);
  const float length = clip_->Length();
  if (time_ < length) return true;
  if (loop_) {
    // Keeps the overshoot: 3.0 s into a 2.5 s clip continues at 0.5 s. Play refuses clips of
    // length 0, so the divisor is positive.
    time_ = std::fmod(time_, length);
    return true;
  }
  // The device plays the clip to its own end: a mixer may have started it a little late (a
  // cascade of coins) and must not lose its tail.
  EndVoice(false);
  return false;
}

// Runs on every enable, so a source switched off and on again starts its clip from the beginning.
void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  // Moved into a local first, so the callable stays alive during the call even if the source's
  // listener is replaced.
  if (auto listener = std::move(destroyListener_)) listener(*this);
}

void AudioSource::Reflect(FieldVisitor& v) {
  // The clip is stored by its resource path, and as an empty text when there is none.
  std::string clip = clip_ ? clip_->Name() : std::string();
  v("clip", clip);
  if (v.Reading() && !clip.empty()) {
    Engine& engine = Engine::Current();
    clip_ = engine.GetAudio().Clips().Load(engine.GetResources().AssetDirectory(), clip);
  }
  v("loop", loop_)("pitch", pitch_)("volume", volume_)("priority", priority_)("mute", mute_);
  v("spatialBlend", spatialBlend_)("playOnAwake", playOnAwake_);
  if (v.Reading()) {  // scene values out of range are held to the ranges the setters keep
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    priority_ = std::clamp(priority_, 0, 256);
    spatialBlend_ = std::clamp(spatialBlend_, 0.0f, 1.0f);
  }
}

}  // namespace engine
