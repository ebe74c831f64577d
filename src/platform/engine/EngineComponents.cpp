#include "platform/engine/EngineComponents.h"

#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/NavMeshObstacle.h"
#include "platform/engine/NavMeshSurface.h"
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

  // Navigation: walkable ground, obstacles cut out of the mesh, agents.
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshObstacle>("NavMeshObstacle");
  registry.Register<NavMeshAgent>("NavMeshAgent");

  // Sound.
  registry.Register<AudioSource>("AudioSource");

  // Physics and interface components join here, one line each.
}

}  // namespace engine
