#pragma once
// The scene's routes: the hearses' car paths, the doctor's walk, the mourners' queue line and
// the porter and mourner routes by belt and cemetery id. One per scene, reached through
// Instance; all fields are scene-set references by scene path, and only the markers' world
// positions are used.
#include <vector>

#include "platform/engine/Behaviour.h"

class PathDefine;
namespace engine {
class Transform;
}

class PathManager : public engine::Behaviour {
 public:
  static inline PathManager* Instance = nullptr;

  std::vector<engine::Transform*> carPath1;   // hearses of type 0: start at 0, park at 3, leave
  std::vector<engine::Transform*> carPath2;   // hearses of type 1
  std::vector<engine::Transform*> DoktoPath;  // the doctor's walk off
  PathDefine* AIQueuePanth = nullptr;         // mourners' queue line, spawn to head of queue
  std::vector<PathDefine*> CarryPanthList_1;  // porter routes of hearse type 0, by belt id
  std::vector<PathDefine*> CarryPanthList_2;  // porter routes of hearse type 1, by belt id
  std::vector<PathDefine*> WorshipPanthList;  // mourner routes, by cemetery id

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
