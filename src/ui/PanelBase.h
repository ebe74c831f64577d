#pragma once
// Base of every interface panel (the main game panel, the purchase and office dialogs): a
// behaviour on the panel's own interface object. UIManager creates a panel from its template,
// runs Init once and shows it.
#include "platform/engine/Behaviour.h"

class PanelBase : public engine::Behaviour {
 public:
  // Set-up after creation; empty here.
  virtual void Init() {}
  // Activates the panel's object.
  virtual void Show();
  // Deactivates it.
  virtual void Hide();
  // Destroys the panel's object (at the end of the frame).
  virtual void Unload();
};
