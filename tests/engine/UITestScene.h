#pragma once
// A headless engine with one canvas (540 x 960 screen) and helpers that build interface
// objects the way scenes do, for the input, joystick and interface tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIRect.h"

namespace ui_test {

using engine::Vector2;

class UITestScene : public ::testing::Test {
 protected:
  UITestScene() {
    canvasObject = &engine::GameObject::Create("Canvas");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }

  // A rectangle under parent (the canvas when null), centred on its anchor by default.
  engine::UIRect& AddRect(const std::string& name, engine::GameObject* parent, Vector2 anchor,
                          Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject& go =
        engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
    engine::UIRect& rect = go.AddComponent<engine::UIRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
  }

  // A button that counts its clicks.
  engine::UIButton& AddButton(const std::string& name, engine::GameObject* parent, Vector2 position,
                              Vector2 size, int* clicks = nullptr) {
    engine::UIRect& rect = AddRect(name, parent, {0.5f, 0.5f}, position, size);
    engine::UIButton& button = rect.gameObject().AddComponent<engine::UIButton>();
    if (clicks) button.AddListener([clicks] { ++*clicks; });
    return button;
  }

  // One frame of 0.02 s per physics step asked for.
  void Frame(int physicsSteps = 1) { engine.RunFrame(0.02f * static_cast<float>(physicsSteps)); }

  void Press(Vector2 p, int id = engine::Input::kMousePointer) {
    engine.GetInput().PushPointer(engine::PointerPhase::Down, id, p);
  }
  void Drag(Vector2 p, int id = engine::Input::kMousePointer) {
    engine.GetInput().PushPointer(engine::PointerPhase::Move, id, p);
  }
  void Lift(Vector2 p, int id = engine::Input::kMousePointer) {
    engine.GetInput().PushPointer(engine::PointerPhase::Up, id, p);
  }

  engine::Engine engine{engine::EngineSetup{}};
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
