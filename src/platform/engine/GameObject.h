#pragma once
// A scene object: a name, an active flag, a physics layer (0-31), a transform and components.
// Objects are owned by the World; game code holds plain pointers and hands objects back to the
// pool instead of destroying them. Destroy takes effect at the end of the frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Made in the current engine's world.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  // Destroyed at the end of the frame, with its children.
  static void Destroy(GameObject& object);

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  int Layer() const { return layer_; }
  // The physics layer (0-31); colliders on the object follow it at the next step.
  void SetLayer(int layer);
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& GetWorld() const { return *world_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Survives scene loads (process-wide managers).
  void DontDestroyOnLoad();
  bool Persistent() const { return persistent_; }
  bool DestroyPending() const { return destroyPending_; }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Attaches without running Awake (template instantiation reads fields first, then wakes the
  // whole tree with WakeComponents).
  Component& AttachDormant(std::unique_ptr<Component> component);
  Component& Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Changes whenever a component is attached or destroyed: caches of the list (the physics
  // world's trigger listeners) compare it.
  std::uint32_t ComponentsVersion() const { return componentsVersion_; }
  // Changes whenever any object's component list changes: while it stands, every cache of a
  // component list is still good without a look at its object (a physics step rarely sees a
  // component attached or destroyed anywhere).
  static std::uint64_t ComponentChanges() { return componentChanges_; }
  // Destroys one component (a figure's behaviour leaving its pooled object): it hears
  // OnDisable and OnDestroy now and is no longer found on the object; its memory is freed at
  // the end of the frame, so a behaviour may destroy itself from inside its own hooks.
  void DestroyComponent(Component& component);

  // The first component that is a T. The answers for the last few types asked are kept until
  // a component is attached or destroyed: trigger handlers ask every physics step.
  template <class T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(const_cast<void*>(l.found));
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    Remember(type, found);
    return found;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children())
      child->gameObject().GetComponentsInChildren(out, includeInactive);
  }

  // A descendant by slash-separated path; nullptr if absent.
  GameObject* FindChild(std::string_view path) const;
  // Root name first, then child names: "GameManager/HearseManager".
  std::string Path() const;

  // Runs Awake/OnEnable on every dormant component of this subtree that is active.
  void WakeComponents();

 private:
  friend class Transform;
  friend class World;
  void OnHierarchyActiveMaybeChanged(bool wasActive);
  void NotifyParentChanged();
  void PropagateActive(bool parentActive);
  void MarkDestroyPending();
  void DestroyComponents();

  World* world_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent's recent answers (a null one too), replaced in turn.
  struct Lookup {
    const std::type_info* type = nullptr;
    const void* found = nullptr;
  };
  static constexpr std::size_t kLookups = 4;
  void Remember(const std::type_info* type, const void* found) const {
    lookups_[nextLookup_] = {type, found};
    nextLookup_ = (nextLookup_ + 1) % kLookups;
  }
  void ForgetLookups() {
    lookups_ = {};
    ++componentsVersion_;
    ++componentChanges_;
  }
  mutable std::array<Lookup, kLookups> lookups_{};
  mutable std::size_t nextLookup_ = 0;
  std::uint32_t componentsVersion_ = 0;
  static inline std::uint64_t componentChanges_ = 1;  // never 0: a cache not yet filled holds 0
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool componentsDestroyed_ = false;  // its components have heard OnDestroy; freed next
  std::size_t worldIndex_ = 0;
};

namespace detail {
template <class C>
C* ComponentOn(GameObject* go) {
  return go ? go->GetComponent<C>() : nullptr;
}
}  // namespace detail

}  // namespace engine
