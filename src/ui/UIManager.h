#pragma once
// The scene's interface manager, reached through UIManager::Instance: it finds the canvas
// and makes the main game panel on first use (the game's frame, GameTick, steps the panel).
// GameManager::InitGame runs Init right after its own Init, before the figures and tasks.
#include "platform/engine/Behaviour.h"

class PanelBase;
class Panel_Game;

namespace engine {
class Transform;
}

class UIManager : public engine::Behaviour {
 public:
  static inline UIManager* Instance = nullptr;

  engine::Transform* canvas_Transform = nullptr;  // the root of the interface ("Canvas")
  Panel_Game* m_Panel_Game = nullptr;             // each panel once made, else none
  PanelBase* panel_GraveyardPurchase = nullptr;
  PanelBase* panel_ConveyorBeltPurchase = nullptr;
  PanelBase* panel_StaffOffice = nullptr;
  PanelBase* panel_BossOffice = nullptr;

  // Finds the canvas, then opens the main panel.
  void Init();
  // The main panel: made from the template "Panel_Game" under the canvas and initialised on
  // first use, shown every time. Every part of the game reaches the panel through here.
  Panel_Game* OpenPanel_Game();
  // Where interface objects drawn over the world live (progress rings): the joystick's
  // object, else the canvas; null before Init.
  engine::Transform* OverlayParent() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
