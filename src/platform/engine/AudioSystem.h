#pragma once
// The engine's sound: the device sources are heard through (the null device until the app
// installs a real one), the clip library, and the clock of every playing source. Reached as
// Engine::Current().GetAudio(); the engine advances it at the start of each frame with the
// frame's unscaled time, so a clip that has run out no longer plays when behaviours look.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/AudioDevice.h"
#include "platform/engine/ClipLibrary.h"

namespace engine {

class AudioSource;
class DebugLog;

class AudioSystem {
 public:
  explicit AudioSystem(DebugLog& log);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem();

  AudioDevice& Device() { return *device_; }
  // Installs the device sources are heard through (nullptr: the null device). Install it
  // before anything plays: voices already started stay on the old device's silence.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  ClipLibrary& Clips() { return clips_; }

  // Moves every playing source on by unscaledSeconds; clips that ran out stop. Nothing moves
  // while the app is paused.
  void Update(float unscaledSeconds);
  // The app lost focus or opened its pause menu: the device holds every voice (music and
  // effects) and sources keep their place until it resumes.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  std::size_t LiveCount() const { return live_.size(); }  // playing or paused

  // Source bookkeeping (AudioSource calls these).
  void Started(AudioSource& source);
  void Finished(AudioSource& source);

 private:
  std::unique_ptr<AudioDevice> device_;
  ClipLibrary clips_;
  std::vector<AudioSource*> live_;  // playing or paused, in start order
  bool paused_ = false;
};

}  // namespace engine
