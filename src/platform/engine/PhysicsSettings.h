#pragma once
// The project's physics settings (assets/PhysicsSettings.json), applied to the physics world
// as each scene loads: names for the layers the game uses, and the pairs of layers that never
// meet (no trigger pair is ever made between their colliders):
//
//   {"layers": {"Default": 0, "Mourner": 6, "MoneyPile": 8},
//    "layersThatNeverMeet": [["MoneyPile", "MoneyPile"]]}
//
// A layer is named or given as its number (0-31). A missing file means every layer meets every
// other; a broken one is an AssetError naming the file and the place, like any other asset.
#include "platform/engine/AssetProblems.h"

namespace engine {

class JsonValue;
class PhysicsWorld;
class Resources;

class PhysicsSettings {
 public:
  static constexpr const char* kResourcePath = "PhysicsSettings";

  // Reads the settings of the resources' asset folder into the world's layer matrix (every
  // layer meets every other without the file). Throws AssetError when the file is broken.
  static void Load(Resources& resources, PhysicsWorld& world);
  // The matrix of one settings value; problems name the places that are wrong.
  static void Apply(const JsonValue& settings, PhysicsWorld& world, AssetProblems& problems);
};

}  // namespace engine
