#include "platform/engine/EngineComponents.h"

#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  // Rendering and animation data.
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<Animator>("Animator");

  // Sound.
  registry.Register<AudioSource>("AudioSource");

  // Physics, navigation, interface and audio components join here, one line each.
}

}  // namespace engine
