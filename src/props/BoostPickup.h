#pragma once
// A boost pickup in the yard (the balance car, the coffin boost, the witch hat): the player
// walking into it is stopped, its offer opens on the main panel and the pickup goes back to the
// pool at once, whatever the player then answers. The main panel's cooldown brings the next one.
#include "props/PropsBase.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class Panel_Game;

class BoostPickup : public PropsBase {
 public:
  // Shows this pickup's offer panel.
  void OpenPropUI();
  // Back to the pool under the template's name.
  void MyReset() override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  // The offer panel of this pickup on the main panel.
  virtual engine::GameObject* Offer(Panel_Game& panel) const = 0;
  // The template key the pool keeps it under.
  virtual const char* TemplateName() const = 0;
};
