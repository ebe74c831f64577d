#include "ui/UIManager.h"

#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "ui/Panel_Game.h"

void UIManager::Awake() { Instance = this; }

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
    m_Panel_Game->Init();
  }
  m_Panel_Game->Show();
  return m_Panel_Game;
}

engine::Transform* UIManager::OverlayParent() const {
  if (m_Panel_Game && m_Panel_Game->floatingJoystick)
    return &m_Panel_Game->floatingJoystick->gameObject().transform();
  return canvas_Transform;
}
