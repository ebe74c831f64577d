/*
 * Tracks play state by remembering when `Play` was called and comparing that with game time on
 * demand. Nothing ticks per frame, so a one-shot effect ends without `playing_` being cleared.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/Engine.h"

namespace engine {

namespace {
// Reads 0 without a current engine, so effects can be used outside one.
double Now() { return Engine::HasCurrent() ? Engine::Current().GetTime().GameTime() : 0.0; }
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  played_ = true;
  playStart_ = Now();
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  // A one-shot of duration 1 started at 10.0 plays at 10.9 and has ended at exactly 11.0.
  return loop || TimeSincePlay() < static_cast<double>(duration);
}

// Goes on counting after `Stop`, since `played_` stays set.
double ParticleSystem::TimeSincePlay() const { return played_ ? Now() - playStart_ : 0.0; }

void ParticleSystem::Reflect(FieldVisitor& v) {
  v("playOnAwake", playOnAwake);
  v("loop", loop);
  v("duration", duration);
  v("emissionRate", emissionRate);
  v("lifetime", lifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("direction", direction);
  v("spreadAngle", spreadAngle);
  v("gravity", gravity);
  v("color", color);
}

void ParticleSystem::CheckFields(std::vector<std::string>& problems) const {
  auto atLeastZero = [&](const char* name, float value) {
    if (value < 0.0f) problems.push_back(std::string(name) + ": expected 0 or more");
  };
  atLeastZero("duration", duration);
  atLeastZero("emissionRate", emissionRate);
  atLeastZero("lifetime", lifetime);
  atLeastZero("startSize", startSize);
}

}  // namespace engine
