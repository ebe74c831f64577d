#pragma once
// The recipe of one synthesised sound, as stored in assets/Audios/<name>.json: a few voices
// (a waveform with a pitch sweep and an envelope, placed on a time line) mixed into one mono
// clip. ClipSynth turns a recipe into PCM.
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"

namespace engine {

struct ClipVoice {
  std::string wave = "sine";  // sine | square | triangle | saw | noise
  float start = 0.0f;         // seconds from the start of the clip
  float length = 0.1f;        // seconds
  float fromHz = 440.0f;      // pitch at the start of the voice, Hz (noise ignores pitch)
  float toHz = 440.0f;        // pitch at its end, Hz; the sweep is exponential
  float duty = 0.5f;          // square waves: share of the cycle spent high, 0..1
  float attack = 0.005f;      // seconds from silence to full level
  float decay = 0.05f;        // seconds from full level down to sustain
  float sustain = 1.0f;       // level held after the decay, 0..1
  float release = 0.02f;      // seconds of fade at the end of the voice
  float gain = 0.5f;          // level of this voice in the mix, 0..1
  float lowpassHz = 0.0f;     // one-pole low-pass cut-off, Hz; 0 = none
  float tremoloHz = 0.0f;     // level wobble rate, Hz; 0 = none
  float tremoloDepth = 0.0f;  // level wobble depth, 0..1
  int repeat = 1;             // copies of the voice ...
  float every = 0.0f;         // ... this many seconds apart
  int seed = 1;               // noise generator seed (same seed, same noise)

  void Reflect(FieldVisitor& v);
};

struct ClipRecipe {
  int sampleRate = 44100;  // samples per second
  float length = 0.0f;     // seconds; 0 = until the last voice ends
  float gain = 1.0f;       // level of the whole mix, 0..2 (the mix is clipped to full scale)
  // A loop (background music): steady pitches and tremolos snap to whole cycles of the clip
  // so that the seam does not click.
  bool loop = false;
  std::vector<ClipVoice> voices;

  void Reflect(FieldVisitor& v);
};

}  // namespace engine
