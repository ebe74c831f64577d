#include "core/AssetsPool.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

AssetsPool& AssetsPool::Instance() {
  static AssetsPool instance;
  return instance;
}

namespace {
// Most props have no animator: their template says so in a few string compares, where a
// search of the object's tree would test every component's type.
bool HasAnimator(const engine::ObjectSpec& object) {
  for (const engine::ComponentSpec& component : object.components)
    if (component.type == "Animator") return true;
  for (const engine::ObjectSpec& child : object.children)
    if (HasAnimator(child)) return true;
  return false;
}
}  // namespace

// A reused figure stands as its template made it: a porter put away while walking must not
// keep walking on the spot when it is handed out to stand.
void AssetsPool::StartFromTemplatePose(engine::GameObject& object,
                                       const engine::Template& original) {
  if (!HasAnimator(original.Root())) return;
  animators_.clear();
  object.GetComponentsInChildren(animators_, true);
  for (engine::Animator* animator : animators_) animator->ResetParameters();
}

PoolQueue& AssetsPool::Queue(std::string_view objName) {
  auto it = ObjectPoolDictionary.find(objName);
  if (it == ObjectPoolDictionary.end())
    it = ObjectPoolDictionary.emplace(std::string(objName), PoolQueue{}).first;
  return it->second;
}

engine::GameObject& AssetsPool::Find(std::string_view objName, const engine::Template& original) {
  PoolQueue& queue = Queue(objName);
  engine::GameObject* object = nullptr;
  if (queue.empty()) {
    object = &engine::Engine::Current().GetResources().Instantiate(original);
  } else {
    object = queue.front();
    queue.pop_front();
    StartFromTemplatePose(*object, original);
  }
  object->SetName(objName);
  object->SetActive(true);
  return *object;
}

void AssetsPool::Recovery(std::string_view objName, engine::GameObject& object) {
  PoolQueue& queue = Queue(objName);
  // Returning an object that already waits here (the tutorial returns every guide line it
  // ever drew, some of them twice) must not queue it twice, or two later requests would get
  // the same object. Waiting objects are inactive, so an active one needs no look.
  if (!object.ActiveSelf() && queue.Contains(&object)) return;
  object.SetActive(false);
  queue.push_back(&object);
}

void AssetsPool::RemovePool() { ObjectPoolDictionary.clear(); }
