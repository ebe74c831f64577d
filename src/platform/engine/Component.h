#pragma once
// A piece of state or behaviour attached to a scene object.
//
// Lifecycle, driven by the scene object (GameObject) and the world:
//   Awake      once, when the component is attached to an object that is active in the
//              hierarchy, or when its object first becomes active (after its scene-set fields
//              have been read, for objects made from templates and scenes);
//   OnEnable   after Awake, and whenever the object becomes active again while the component
//              is enabled, or the component is enabled while its object is active;
//   OnDisable  when the object stops being active in the hierarchy or the component is
//              disabled, and before OnDestroy;
//   OnTransformParentChanged  after the object got a new parent (interface rectangles
//              re-anchor);
//   OnDestroy  once, when the object is destroyed (at the end of the frame) or the world is
//              torn down; never for a component whose Awake never ran.
// Behaviour adds Start and the per-frame hooks.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldVisitor.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  // False until the component is attached to a scene object.
  bool HasOwner() const { return owner_ != nullptr; }
  Transform& transform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and the object is active in the hierarchy.
  bool IsActiveAndEnabled() const { return enabled_ && !destroyed_ && ownerActive_; }
  bool HasAwoken() const { return awoken_; }

  // The behaviour this is, if it is one: a cheap test for hot loops (trigger dispatch) where a
  // dynamic_cast per component shows.
  virtual Behaviour* AsBehaviour() { return nullptr; }

  // Scene-set fields, read from templates and scenes and written by the state dump.
  virtual void Reflect(FieldVisitor&) {}
  // Rules on those fields beyond their types ("mesh" names a primitive): after the fields are
  // read from a template or scene, adds one "field: what is wrong" line per problem.
  virtual void CheckFields(std::vector<std::string>& /*problems*/) const {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The object was given a new parent (Transform::SetParent), after the move; awoken
  // components only.
  virtual void OnTransformParentChanged() {}

 private:
  friend class GameObject;
  // Called by GameObject as the object's active state changes.
  void RunAwakeIfNeeded();
  void NotifyActivated();
  void NotifyDeactivated();
  void NotifyDestroyed();

  // Engine bookkeeping around the hooks above (Behaviour registers with the world here).
  virtual void EngineAwoken() {}
  virtual void EngineEnabled() {}
  virtual void EngineDisabled() {}
  virtual void EngineDestroyed() {}
  virtual void EngineLayerChanged() {}

  GameObject* owner_ = nullptr;
  // The owner's ActiveInHierarchy, kept by the owner beside the component's own flags: the
  // per-frame and per-step passes ask IsActiveAndEnabled of every behaviour, and this spares
  // each question a read of the owner.
  bool ownerActive_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and no OnDisable since
  bool destroyed_ = false;
};

}  // namespace engine
