#include "core/AssetsPool.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

AssetsPool& AssetsPool::Instance() {
  static AssetsPool instance;
  return instance;
}

namespace {

// A reused figure stands as its template made it: a porter put away while walking must not
// keep walking on the spot when it is handed out to stand.
void StartFromTemplatePose(engine::GameObject& object) {
  std::vector<engine::Animator*> animators;
  object.GetComponentsInChildren(animators, true);
  for (engine::Animator* animator : animators) animator->ResetParameters();
}

}  // namespace

std::deque<engine::GameObject*>& AssetsPool::Queue(std::string_view objName) {
  auto it = ObjectPoolDictionary.find(objName);
  if (it == ObjectPoolDictionary.end())
    it =
        ObjectPoolDictionary.emplace(std::string(objName), std::deque<engine::GameObject*>{}).first;
  return it->second;
}

engine::GameObject& AssetsPool::Find(std::string_view objName, const engine::Template& original) {
  std::deque<engine::GameObject*>& queue = Queue(objName);
  engine::GameObject* object = nullptr;
  if (queue.empty()) {
    object = &engine::Engine::Current().GetResources().Instantiate(original);
  } else {
    object = queue.front();
    queue.pop_front();
    StartFromTemplatePose(*object);
  }
  object->SetName(objName);
  object->SetActive(true);
  return *object;
}

void AssetsPool::Recovery(std::string_view objName, engine::GameObject& object) {
  std::deque<engine::GameObject*>& queue = Queue(objName);
  // Returning an object that already waits here (the tutorial returns every guide line it
  // ever drew, some of them twice) must not queue it twice, or two later requests would get
  // the same object. Waiting objects are inactive, so an active one needs no look.
  if (!object.ActiveSelf() && std::find(queue.begin(), queue.end(), &object) != queue.end()) return;
  object.SetActive(false);
  queue.push_back(&object);
}

void AssetsPool::RemovePool() { ObjectPoolDictionary.clear(); }
