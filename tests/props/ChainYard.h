#pragma once
// A started game of scene TWO (no tutorial) on the headless engine, with a small yard laid
// out for the funeral chain: car path 1 along z = -10 (parking point 3 at the origin's x),
// the porters' birth point inside a parked hearse's volume, and belts built as the world
// builder builds them. The hearse timer is stopped so that only the hearses a test makes
// are on the road.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/AICharacter.h"
#include "characters/CharacterManager.h"
#include "characters/PathDefine.h"
#include "characters/PlayerCharacter.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/HearseData.h"
#include "core/PathManager.h"
#include "core/PointManager.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/Hearse.h"
#include "support/HeadlessGame.h"

namespace chain_test {

class ChainYard : public ::testing::Test {
 protected:
  static constexpr float kLane = -10.0f;  // z of car path 1
  static inline const engine::Vector3 kBirth{0.0f, 0.0f,
                                             -8.8f};  // inside the parked hearse's volume

  ChainYard() : game(Options()) {
    game.RunUntil([this] { return Gm().M_GameState() == GameState::INGAME; }, 1.0);
    Gm().CancelInvoke("CreateHearse");
    // The mourners' spawner is not part of the chain; their figures do not exist yet anyway.
    for (float x : {-30.0f, -20.0f, -10.0f, 0.0f, 10.0f, 30.0f})
      carPath.push_back(Marker("car", {x, 0.0f, kLane}));
    PathManager::Instance->carPath1 = carPath;
    PointManager::Instance->AIBirthPoint1 = Marker("AIBirthPoint1", kBirth);
  }

  static testing_support::GameOptions Options() {
    testing_support::GameOptions o;
    o.scene = SceneType::TWO;
    return o;
  }

  GameManager& Gm() { return game.Manager(); }
  CharacterManager& Figures() { return *CharacterManager::Instance; }
  double Now() { return game.Engine().GetTime().GameTime(); }

  engine::Transform* Marker(const std::string& name, engine::Vector3 at) {
    engine::GameObject& marker = engine::GameObject::Create(name);
    marker.transform().SetPosition(at);
    return &marker.transform();
  }

  // A porter route of hearse type 0 for belt id, through the points given.
  void PorterRoute(int belt, const std::vector<engine::Vector3>& points) {
    auto& route = engine::GameObject::Create("route").AddComponent<PathDefine>();
    for (const engine::Vector3& p : points) route.pathPoints.push_back(Marker("r", p));
    auto& list = PathManager::Instance->CarryPanthList_1;
    if (static_cast<int>(list.size()) <= belt) list.resize(static_cast<std::size_t>(belt) + 1);
    list[static_cast<std::size_t>(belt)] = &route;
  }

  // As the world builder builds a belt: placed, initialised, a destination for porters.
  ConveyorBelt& Belt(int id, engine::Vector3 at) {
    ConveyorBelt* belt = GameFactory::Instance().CreateProps<ConveyorBelt>("ConveyorBelt");
    belt->transform().SetPosition(at);
    belt->Init(id);
    Gm().ConveyorBeltsList.push_back(belt);
    Gm().randomNum.push_back(id);
    return *belt;
  }

  // As the world builder builds a hearse of car path 1 (yaw -90 at its first point).
  Hearse& NewHearse(std::shared_ptr<HearseData> data) {
    Hearse* hearse = GameFactory::Instance().CreateProps<Hearse>("Hearse");
    hearse->transform().SetRotation(engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
    hearse->Init(std::move(data), Gm().index++, 0);
    Gm().HearsesList.push_back(hearse);
    return *hearse;
  }

  static std::shared_ptr<HearseData> Cargo(int porters, int corpses) {
    return std::make_shared<HearseData>(9.0f, porters, corpses, std::nullopt);
  }

  // Belt b at x = firstX + spacing b, with a porter route from the parking spot through the
  // middle of the belt's porters' volume and back.
  ConveyorBelt& BeltWithRoute(int b, float firstX, float spacing) {
    const engine::Vector3 at{firstX + spacing * static_cast<float>(b), 0.0f, 0.0f};
    ConveyorBelt& belt = Belt(b, at);
    const engine::Vector3 volume = belt.transform().TransformPoint(
        belt.gameObject().GetComponent<engine::BoxCollider>()->Center());
    PorterRoute(b, {kBirth, {volume.x, 0.0f, volume.z}, kBirth});
    return belt;
  }

  // A hearse with that cargo, once it has parked (within 20 s of game time).
  Hearse& ParkedHearse(int porters, int corpses) {
    Hearse& hearse = NewHearse(Cargo(porters, corpses));
    EXPECT_TRUE(game.RunUntil([&] { return hearse.isDischarge; }, 20.0));
    return hearse;
  }

  // Porters (figures of the dictionary other than the player).
  std::vector<AICharacter*> Porters() {
    std::vector<AICharacter*> out;
    for (auto& [id, figure] : Figures().CharacterDictionary)
      if (auto* porter = dynamic_cast<AICharacter*>(figure)) out.push_back(porter);
    return out;
  }

  testing_support::HeadlessGame game;
  std::vector<engine::Transform*> carPath;
};

}  // namespace chain_test
