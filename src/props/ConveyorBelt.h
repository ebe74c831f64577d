#pragma once
// A conveyor belt turns corpses into coffins. A hearse porter that walks into
// the belt's trigger volume carrying a corpse hands it over: the corpse arcs
// onto the belt, rides to the entry point (movingTime seconds) and is consumed
// there; the belt's pile (CoffinController) then makes a coffin that rides to
// the belt's end and drops onto the pile. Built by the world builder, which
// adds the belt's id to GameManager::randomNum; ticked by the game manager.
#include "props/PropsBase.h"

class AICharacter;
class CoffinController;
namespace engine {
class Transform;
}

class ConveyorBelt : public PropsBase {
 public:
  int id = 0;  // belt id 0-3, index into DataManager::ConveyorBeltDataList
  // Scene-set (the template).
  CoffinController* coffinController = nullptr;  // the belt's pile
  engine::Transform* m_SingularPoint = nullptr;  // entry point: the corpse's ride ends and the
                                                 // coffin's starts here
  engine::Transform* m_CorpsePos = nullptr;      // where a handed-over corpse lands
  engine::Transform* m_EndPos = nullptr;         // end of the belt
  engine::Transform* m_CoffinPos = nullptr;      // foot of the first pile column
  engine::Transform* m_CoffinPos1 = nullptr;     // foot of the second pile column

  // Called by the world builder once the belt stands in its place.
  void Init(int id);
  void MyUpdate() override;
  // Takes the porter's corpse onto the belt and sends the porter on.
  void ProcessCorpsePos(AICharacter& character);
  // The end of the corpse's ride: the pile makes a coffin.
  void CreateCoffin();
  void MyReset() override;
  // Seconds a corpse (and then its coffin) takes along this belt (3 for every
  // belt).
  float MovingTime() const;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void StartTutorialHearse();
  void HandCameraBackAfterFirstDelivery(const AICharacter& porter);
};
