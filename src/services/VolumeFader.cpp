/*
 * Runs volume fades as a list holding at most one entry per source. Starting a fade drops the old
 * entry, and Advance moves each one along and finishes it. Entries keep raw pointers, so a source
 * must be forgotten before it dies and the channel volume must outlive the fade.
 */
#include "services/VolumeFader.h"

#include <algorithm>

#include "platform/engine/AudioSource.h"

namespace {
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void VolumeFader::FadeOutAndPause(engine::AudioSource& source, const float* channelVolume) {
  Start(source, channelVolume, true);
}

void VolumeFader::FadeIn(engine::AudioSource& source, const float* channelVolume) {
  Start(source, channelVolume, false);
  source.SetVolume(0.0f);
}

void VolumeFader::Start(engine::AudioSource& source, const float* channelVolume, bool out) {
  Forget(source);
  // A fade-out starts from the current volume, so interrupting a fade-in causes no jump.
  fades_.push_back({&source, channelVolume, out ? source.Volume() : 0.0f, 0.0f, out});
}

void VolumeFader::Cancel(engine::AudioSource& source) {
  auto it = std::find_if(fades_.begin(), fades_.end(),
                         [&](const Fade& f) { return f.source == &source; });
  if (it == fades_.end()) return;
  source.SetVolume(*it->channelVolume);
  fades_.erase(it);
}

void VolumeFader::Forget(const engine::AudioSource& source) {
  std::erase_if(fades_, [&](const Fade& f) { return f.source == &source; });
}

bool VolumeFader::IsFading(const engine::AudioSource& source) const {
  return std::any_of(fades_.begin(), fades_.end(),
                     [&](const Fade& f) { return f.source == &source; });
}

void VolumeFader::Advance(float seconds) {
  for (std::size_t i = 0; i < fades_.size();) {
    Fade& f = fades_[i];
    f.elapsed += seconds;
    const float t = std::min(1.0f, f.elapsed / kSeconds);
    const float to = f.out ? 0.0f : *f.channelVolume;
    // One second into a fade-out from 0.8, t is 0.5, OutQuad gives 0.75 and the volume is 0.2.
    f.source->SetVolume(f.from + (to - f.from) * OutQuad(t));
    if (t < 1.0f) {
      ++i;
      continue;
    }
    // Copied because erase invalidates f; i stays put since the next fade moves into its slot.
    const Fade done = f;
    fades_.erase(fades_.begin() + static_cast<std::ptrdiff_t>(i));
    Finish(done);
  }
}

void VolumeFader::Finish(const Fade& fade) {
  if (!fade.out) return;
  fade.source->SetVolume(*fade.channelVolume);
  fade.source->Pause();
}
