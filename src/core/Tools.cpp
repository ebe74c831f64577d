#include "core/Tools.h"

#include <utility>

#include "platform/engine/Engine.h"

void Tools::SetTiming(float time, std::function<void()> action) {
  engine::Engine::Current().Tweens().Delay(time, std::move(action));
}
