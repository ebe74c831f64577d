#pragma once
// The scene's interface manager, reached through UIManager::Instance: it finds the canvas
// and makes the main game panel on first use (the game's frame, GameTick, steps the panel).
// GameManager::InitGame runs Init right after its own Init, before the figures and tasks.
#include "platform/engine/Behaviour.h"

class PanelBase;
class Panel_BossOffice;
class Panel_ConveyorBeltPurchase;
class Panel_Game;
class Panel_GraveyardPurchase;
class Panel_StaffOffice;
class PurchaseDialog;

namespace engine {
class Transform;
}

class UIManager : public engine::Behaviour {
 public:
  static inline UIManager* Instance = nullptr;

  engine::Transform* canvas_Transform = nullptr;  // the root of the interface ("Canvas")
  Panel_Game* m_Panel_Game = nullptr;             // each panel once made, else none
  Panel_GraveyardPurchase* panel_GraveyardPurchase = nullptr;
  Panel_ConveyorBeltPurchase* panel_ConveyorBeltPurchase = nullptr;
  Panel_StaffOffice* panel_StaffOffice = nullptr;
  Panel_BossOffice* panel_BossOffice = nullptr;

  // Finds the canvas, then opens the main panel.
  void Init();
  // The main panel: made from the template "Panel_Game" under the canvas and initialised on
  // first use, shown every time. Every part of the game reaches the panel through here.
  Panel_Game* OpenPanel_Game();
  // The purchase dialogs: each made from the template of its own name under the main panel
  // on first use, then shown and initialised at every opening (for the pad id and the
  // cemetery's or belt's index).
  Panel_GraveyardPurchase* OpenPanel_GraveyardPurchase(int id, int otherId);
  Panel_ConveyorBeltPurchase* OpenPanel_ConveyorBeltPurchase(int id, int otherId);
  Panel_StaffOffice* OpenPanel_StaffOffice();
  Panel_BossOffice* OpenPanel_BossOffice();
  // The purchase dialog shown now, or null.
  PurchaseDialog* OpenDialog() const;
  // The game's frame: the taps on pads, then the main panel.
  void MyUpdate();
  // Where interface objects drawn over the world live (progress rings): the joystick's
  // object, else the canvas; null before Init.
  engine::Transform* OverlayParent() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T>
  T* MakeDialog(T*& field, const char* name);
};
