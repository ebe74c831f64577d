#pragma once
// A headless engine that reads the real assets and knows the game's behaviours, with an
// interface canvas (540 x 960 screen) and a main camera looking down at the yard, for the
// tests of the world-space and text effects. A debug switch stands in for the scene's
// GameManager (its IsDebug is all these effects read).
#include <gtest/gtest.h>

#include <string>

#include "core/AssetsPool.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace effects_test {

class EffectsScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  EffectsScene() {
    backend::InstallJsonCodec();
    engine.GetResources().SetAssetDirectory(QA_ASSET_DIR);
    RegisterGameComponents(engine.GetResources().Components());
    canvasObject = &engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition({-7.6f, 15.0f, 7.6f});
    cameraObject.transform().SetEulerAngles({58.0f, 133.0f, 0.0f});
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->isMain = true;
  }
  ~EffectsScene() override {
    AssetsPool::Instance().RemovePool();
    if (GameManager::Instance == &debugSwitch) GameManager::Instance = nullptr;
  }

  // The game's debug switch (GameManager::IsDebug), on or off.
  void SetDebug(bool on) {
    debugSwitch.IsDebug = on;
    GameManager::Instance = &debugSwitch;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
  engine::GameObject& FromTemplate(const std::string& resourcePath, engine::GameObject* parent) {
    return engine.GetResources().Instantiate(resourcePath, parent ? &parent->transform() : nullptr);
  }

  engine::Engine engine{{}};
  engine::GameObject* canvasObject = nullptr;
  engine::Camera* camera = nullptr;
  GameManager debugSwitch;  // never attached: only its IsDebug is read
};

}  // namespace effects_test
