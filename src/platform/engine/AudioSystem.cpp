/*
 * Keeps a list of live sources and moves them on, next to an output device that is never null.
 * Sources enter and leave the list through Started and Finished, and the pause flag both stops
 * Update and is passed to the device.
 */
#include "platform/engine/AudioSystem.h"

#include <algorithm>

#include "platform/engine/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(DebugLog& log)
    : device_(std::make_unique<NullAudioDevice>()), clips_(log) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  // A device installed during a pause has to be told here, because SetPaused returns early while
  // the flag stays the same.
  if (paused_) device_->PauseAll(true);
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  device_->PauseAll(paused);
}

void AudioSystem::Update(float unscaledSeconds) {
  if (paused_) return;
  // Backwards, because a source whose clip ran out leaves the list inside Advance.
  for (std::size_t i = live_.size(); i-- > 0;)
    if (i < live_.size()) live_[i]->Advance(unscaledSeconds);
}

void AudioSystem::Started(AudioSource& source) {
  // A source already listed keeps its place, so Update cannot advance it twice in one pass.
  if (std::find(live_.begin(), live_.end(), &source) == live_.end()) live_.push_back(&source);
}

void AudioSystem::Finished(AudioSource& source) {
  auto it = std::find(live_.begin(), live_.end(), &source);
  if (it != live_.end()) live_.erase(it);
}

}  // namespace engine
