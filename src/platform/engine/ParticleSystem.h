#pragma once
// A particle effect (the mourners' tears, a pad's sparkle) as data: when it plays and how it
// looks. The renderer backend draws the particles from these values and the play time; the
// simulation only starts, stops and asks whether it plays.
//
// A looping effect plays until stopped. A one-shot effect (loop false) stops by itself
// `duration` seconds of game time after Play.
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  void Play();
  // Stops emitting; particles already out are no longer drawn.
  void Stop();
  bool isPlaying() const;
  // Game seconds since the latest Play (0 before the first).
  double TimeSincePlay() const;

  // Scene-set looks and timing.
  bool playOnAwake = false;           // starts when the object first wakes; default off
  bool loop = true;                   // default on
  float duration = 1.0f;              // seconds of one cycle; default 1
  float emissionRate = 10.0f;         // particles per second; default 10
  float lifetime = 1.0f;              // seconds a particle lives; default 1
  float startSpeed = 1.0f;            // metres per second; default 1
  float startSize = 0.1f;             // metres; default 0.1
  Vector3 direction = Vector3::Up();  // local emission direction; default up
  float spreadAngle = 25.0f;          // degrees around direction; default 25
  Vector3 gravity = Vector3::Zero();  // metres per second squared; default none
  Color color = Color::White();

  // Fields by these names; "playOnAwake" ... "color".
  void Reflect(FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 protected:
  void Awake() override;

 private:
  double playStart_ = 0.0;
  bool playing_ = false;
  bool played_ = false;
};

}  // namespace engine
