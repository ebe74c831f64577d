/*
 * Keeps an object's active state, component list and persistence in step with its place in the
 * transform tree. SetActive changes the object's own flag, and PropagateActive carries the
 * combined result to its components and then its children. Attaching or destroying a component
 * clears the cached lookups before any hook runs, so a hook that calls GetComponent searches the
 * current list. The World creates objects and frees removed components at the end of the frame.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().GetWorld().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject& object) { object.world_->Destroy(object); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  Transform* parent = transform_.Parent();
  bool parentActive = parent ? parent->gameObject().ActiveInHierarchy() : true;
  // Under an inactive parent, switching the own flag changes nothing in effect: false equals
  // false, so no component is told.
  if ((activeSelf_ && parentActive) == wasActive) return;
  PropagateActive(parentActive);
}

// Parents hear activation before their children; deactivation likewise runs top down.
void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  for (auto& component : components_) component->EngineLayerChanged();
}

void GameObject::PropagateActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // The descent also ends here at a child switched off by itself, since its subtree was inactive
  // already and stays so.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Every component knows at once, before any of them hears about it.
  for (auto& component : components_) component->ownerActive_ = now;
  // Walked by index with the size read again each time, because a hook may attach or destroy
  // components and so invalidate iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (now)
      c.NotifyActivated();
    else
      c.NotifyDeactivated();
    // A hook may have flipped the object back; the nested call has then done the work.
    if (activeInHierarchy_ != now) return;
  }
  for (std::size_t i = 0; i < transform_.Children().size(); ++i)
    transform_.Children()[i]->gameObject().PropagateActive(now);
}

void GameObject::NotifyParentChanged() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.awoken_ && !c.destroyed_) c.OnTransformParentChanged();
  }
}

void GameObject::DontDestroyOnLoad() {
  // Ancestors are marked along with this object, but their other children are not; below this
  // object the whole subtree is.
  for (Transform* t = &transform_; t; t = t->Parent()) t->gameObject().persistent_ = true;
  std::vector<Transform*> stack(transform_.Children().begin(), transform_.Children().end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().persistent_ = true;
    stack.insert(stack.end(), t->Children().begin(), t->Children().end());
  }
}

Component& GameObject::AttachDormant(std::unique_ptr<Component> component) {
  component->owner_ = this;
  // Copied now because PropagateActive updates it only when the object's state changes.
  component->ownerActive_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  ForgetLookups();
  return *components_.back();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = AttachDormant(std::move(component));
  // On an inactive object the component stays dormant until PropagateActive or WakeComponents
  // reaches it.
  if (activeInHierarchy_) c.NotifyActivated();
  return c;
}

void GameObject::DestroyComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&component](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  // Ownership moves to a local first, so the erase drops an empty pointer and the component
  // outlives its own hooks. It must leave the list before NotifyDestroyed, or those hooks could
  // still find it.
  std::unique_ptr<Component> doomed = std::move(*it);
  components_.erase(it);
  ForgetLookups();
  doomed->NotifyDestroyed();
  world_->FreeAtFrameEnd(std::move(doomed));
}

void GameObject::WakeComponents() {
  if (!activeInHierarchy_) return;
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->NotifyActivated();
  for (std::size_t i = 0; i < transform_.Children().size(); ++i)
    transform_.Children()[i]->gameObject().WakeComponents();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->gameObject() : nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Each ancestor is put in front: "C" becomes "B/C", then "A/B/C".
  for (Transform* t = transform_.Parent(); t; t = t->Parent())
    path.insert(0, t->gameObject().Name() + "/");
  return path;
}

void GameObject::MarkDestroyPending() {
  destroyPending_ = true;
  for (Transform* child : transform_.Children()) child->gameObject().MarkDestroyPending();
}

void GameObject::DestroyComponents() {
  componentsDestroyed_ = true;
  for (auto& c : components_) c->NotifyDestroyed();
}

namespace detail {
GameObject* OwnerOf(const Component* c) { return &c->gameObject(); }
GameObject* OwnerOf(const Transform* t) { return &t->gameObject(); }
Transform* TransformOf(GameObject* go) { return &go->transform(); }
// Exactly the decimal text KeyText writes: an optional '-' and digits, nothing around them.
bool ParseKey(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, out);
  // "12a" fails because parsing stops before the end, though out already holds 12; a number too
  // large for int fails with out unchanged.
  return error == std::errc() && stop == end && !text.empty();
}
}  // namespace detail

}  // namespace engine
