/*
 * Two stateless helpers over engine services: one queues a delayed action on the current engine's
 * tweens, the other searches an animator's clips by name.
 */
#include "core/Tools.h"

#include <utility>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

void Tools::SetTiming(float time, engine::TweenCallback action) {
  engine::Engine::Current().Tweens().Delay(time, std::move(action));
}

float Tools::GetClipLength(const engine::Animator* animator, std::string_view clip) {
  if (!animator || clip.empty()) return 0.0f;
  for (const engine::AnimationClip& c : animator->clips())
    if (c.name == clip) return c.length;
  return 0.0f;
}
