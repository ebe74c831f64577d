#pragma once
// A game scene loaded for the level tools (the validator and the map): a headless engine of
// its own with a store that lives in memory (no saved game is opened), the game's components
// registered and the scene's objects awake, but no frame run, so the game never starts.
//
// BuildEverything then puts into the world what the game's builders put there once every
// pad is paid: each belt, grave pit (the VIP version on plots 5-8) and tombstone, both
// incinerators, the offices, the piggy bank, the urn money spot, and a hearse parked on
// each car path. Facilities stand at their anchors as the builders place them (the anchor's
// world position, the template's own rotation); the navigation mesh is built again with
// them, as the game does after each purchase.
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

class LevelMarkers;
class ScratchSettingsStore;

struct LevelFacilities {
  std::vector<engine::GameObject*> belts;         // by belt id; nullptr where no anchor
  std::vector<engine::GameObject*> gravePits;     // by cemetery id
  std::vector<engine::GameObject*> tombstones;    // on each grave pit's tombstonePos
  std::vector<engine::GameObject*> incinerators;  // by incinerator id
  std::vector<engine::GameObject*> hearses;       // parked on carPath1, carPath2 (or nullptr)
  engine::GameObject* piggyBank = nullptr;
  engine::GameObject* urnMoney = nullptr;
};

class LevelScene {
 public:
  // Loads Scenes/<name>.json from assetDir; throws (engine::AssetError and the like) when
  // the scene or one of the game's templates does not load.
  LevelScene(const std::string& assetDir, SceneType scene);
  ~LevelScene();
  LevelScene(const LevelScene&) = delete;
  LevelScene& operator=(const LevelScene&) = delete;

  engine::Engine& Engine() { return *engine_; }
  SceneType Scene() const { return scene_; }
  const char* Name() const;
  // Debug-log lines written while loading (asset warnings among them).
  const std::vector<std::string>& LoadLog() const { return loadLog_; }

  LevelFacilities BuildEverything(const LevelMarkers& markers);
  // A fresh copy of a template, awake, at the world origin (tools inspect and remove it).
  engine::GameObject& Instantiate(const std::string& resourcePath);

  // How far a parked hearse may stop short of its parking point (the hearse's arrival
  // radius JudgeDistance, metres): the template's value when it sets one.
  float HearseArrivalRadius() const;
  // A float field of the Hearse behaviour on the hearse template ("rotSpeed"), or fallback.
  float HearseValue(const char* field, float fallback) const;

 private:
  SceneType scene_;
  std::unique_ptr<ScratchSettingsStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> loadLog_;
};

// Parks a hearse (already made) on a car path: at point 3 minus `shortBy` metres along the
// approach from point 2, facing along it. False when the path has fewer than 4 points.
bool ParkHearse(engine::GameObject& hearse, const std::vector<engine::GameObject*>& path,
                float shortBy);

}  // namespace app
