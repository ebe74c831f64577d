#pragma once
// The object pool: every scene object the game made at run time and no longer needs goes back
// here, inactive, in a first-in-first-out queue per template name, and is handed out again on
// the next request for that name. Objects are never destroyed or counted; the pool grows to
// the largest number of objects of a name out at once. Process-wide.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/PoolQueue.h"

namespace engine {
class Animator;
class GameObject;
class Template;
}  // namespace engine

class AssetsPool {
 public:
  static AssetsPool& Instance();

  std::map<std::string, PoolQueue, std::less<>> ObjectPoolDictionary;

  // The oldest pooled object of that name, or a new one made from the template; named after
  // the key and active. A reused object keeps its last parent, placement and component state,
  // but the animators of its template start again from the template's parameters.
  engine::GameObject& Find(std::string_view objName, const engine::Template& original);
  // Deactivates the object and queues it under its name (its template key); an object already
  // waiting in that queue stays there once.
  void Recovery(std::string_view objName, engine::GameObject& object);
  // Forgets every queue (before a scene switch: the old scene's objects go away with it).
  void RemovePool();

 private:
  AssetsPool() = default;
  PoolQueue& Queue(std::string_view objName);
  void StartFromTemplatePose(engine::GameObject& object, const engine::Template& original);

  std::vector<engine::Animator*> animators_;  // scratch of StartFromTemplatePose
};
