#include "platform/engine/EngineComponents.h"

#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/NavMeshObstacle.h"
#include "platform/engine/NavMeshSurface.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UILandscapeAnchors.h"
#include "platform/engine/UIListLayout.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UIText.h"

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

  // The camera and the interface: canvas, rectangles, texts, images, buttons, list layouts,
  // landscape anchors and the floating joystick.
  registry.Register<Camera>("Camera");
  registry.Register<Canvas>("Canvas");
  registry.Register<UIRect>("UIRect");
  registry.Register<UIText>("UIText");
  registry.Register<UIImage>("UIImage");
  registry.Register<UIButton>("UIButton");
  registry.Register<UIListLayout>("UIListLayout");
  registry.Register<UILandscapeAnchors>("UILandscapeAnchors");
  registry.Register<FloatingJoystick>("FloatingJoystick");

  // Physics: solids and trigger volumes, and the figures' movement controller.
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<CharacterController>("CharacterController");

  // Sound.
  registry.Register<AudioSource>("AudioSource");

  // Further engine components join here, one line each.
}

}  // namespace engine
