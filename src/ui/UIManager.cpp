/*
 * Creates the interface's panels on demand from templates, keeps a pointer to each, and shows the
 * kept panel again on later calls. Init has to come first, because the canvas it finds becomes the
 * main panel's parent; the dialogs in turn hang under the main panel, so making one also brings
 * the main panel up. A template whose panel has an unexpected type ends in an AssetError. MyUpdate
 * then drives the pad taps and the main panel frame by frame.
 */
#include "ui/UIManager.h"

#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "ui/PadTap.h"
#include "ui/Panel_BossOffice.h"
#include "ui/Panel_ConveyorBeltPurchase.h"
#include "ui/Panel_Game.h"
#include "ui/Panel_GraveyardPurchase.h"
#include "ui/Panel_StaffOffice.h"

void UIManager::Awake() { Instance = this; }

// Clears the shared pointer only while it still refers to this object, so a manager destroyed late
// does not wipe out the registration of its successor.
void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::Init() {
  engine::GameObject* canvas = engine::Engine::Current().GetWorld().Find("Canvas");
  canvas_Transform = canvas ? &canvas->transform() : nullptr;
  // Without a canvas the panel still works; it is just not laid out on a screen.
  if (!canvas)
    engine::Engine::Current().Log().Write(
        "warning: the scene has no \"Canvas\" object; the main panel is not on the screen");
  OpenPanel_Game();
}

Panel_Game* UIManager::OpenPanel_Game() {
  if (!m_Panel_Game) {
    PanelBase* panel = GameFactory::Instance().CreateUIPanel("Panel_Game", canvas_Transform);
    m_Panel_Game = dynamic_cast<Panel_Game*>(panel);
    if (!m_Panel_Game)
      throw engine::AssetError("the template \"Panel_Game\" carries another kind of panel");
    // Init runs only on the creating call, while Show below runs on every call, so callers can use
    // this as a getter that also brings the panel back.
    m_Panel_Game->Init();
  }
  m_Panel_Game->Show();
  return m_Panel_Game;
}

// The dialogs live under the main panel; made once, then shown and hidden.
template <class T>
T* UIManager::MakeDialog(T*& field, const char* name) {
  if (!field) {
    // Needed only for the parent, so reopening an existing dialog leaves the main panel's own
    // visibility alone.
    Panel_Game* main = OpenPanel_Game();
    PanelBase* panel = GameFactory::Instance().CreateUIPanel(name, &main->transform());
    field = dynamic_cast<T*>(panel);
    if (!field)
      throw engine::AssetError(std::string("the template \"") + name +
                               "\" carries another kind of panel");
  }
  field->Show();
  return field;
}

Panel_GraveyardPurchase* UIManager::OpenPanel_GraveyardPurchase(int id, int otherId) {
  Panel_GraveyardPurchase* panel = MakeDialog(panel_GraveyardPurchase, "Panel_GraveyardPurchase");
  panel->Init(id, otherId);
  return panel;
}

Panel_ConveyorBeltPurchase* UIManager::OpenPanel_ConveyorBeltPurchase(int id, int otherId) {
  Panel_ConveyorBeltPurchase* panel =
      MakeDialog(panel_ConveyorBeltPurchase, "Panel_ConveyorBeltPurchase");
  panel->Init(id, otherId);
  return panel;
}

Panel_StaffOffice* UIManager::OpenPanel_StaffOffice() {
  Panel_StaffOffice* panel = MakeDialog(panel_StaffOffice, "Panel_StaffOffice");
  panel->Init();
  return panel;
}

Panel_BossOffice* UIManager::OpenPanel_BossOffice() {
  Panel_BossOffice* panel = MakeDialog(panel_BossOffice, "Panel_BossOffice");
  panel->Init();
  return panel;
}

PurchaseDialog* UIManager::OpenDialog() const {
  PurchaseDialog* const dialogs[] = {panel_GraveyardPurchase, panel_ConveyorBeltPurchase,
                                     panel_StaffOffice, panel_BossOffice};
  // A dialog left active under a hidden main panel does not count as open; if several are open,
  // the order of the array decides.
  for (PurchaseDialog* dialog : dialogs)
    if (dialog && dialog->gameObject().ActiveInHierarchy()) return dialog;
  return nullptr;
}

void UIManager::MyUpdate() {
  PadTap::Run(*this);
  if (m_Panel_Game) m_Panel_Game->MyUpdate();
}

engine::Transform* UIManager::OverlayParent() const {
  if (m_Panel_Game && m_Panel_Game->floatingJoystick)
    return &m_Panel_Game->floatingJoystick->gameObject().transform();
  return canvas_Transform;
}
