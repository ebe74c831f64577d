/*
 * Passes each line to the engine's log if an engine is current, and to the registered screen
 * callback if the game manager has IsDebug set.
 */
#include "core/MyDebug.h"

#include <utility>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"

namespace {
std::function<void(const std::string&)>& ScreenSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void MyDebug::Log(std::string_view text) {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().Log().Write(std::string(text));
  GameManager* gm = GameManager::Instance;
  if (gm && gm->IsDebug && ScreenSink()) ScreenSink()(std::string(text));
}

void MyDebug::SetScreenSink(std::function<void(const std::string&)> sink) {
  ScreenSink() = std::move(sink);
}
