/*
 * Turns a bare clip name into an "Audios/" path and loads it through the engine's clip library.
 */
#include "services/ClipData.h"

#include <string>

#include "platform/engine/Engine.h"

const engine::AudioClip* ClipData::audiodata(std::string_view name) const {
  engine::Engine& engine = engine::Engine::Current();
  const std::string path = "Audios/" + std::string(name);
  return engine.GetAudio().Clips().Load(engine.GetResources().AssetDirectory(), path);
}
