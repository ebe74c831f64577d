#pragma once
// The few lines a run ends with when asked (--summary; scripts/run without a display asks),
// so that someone trying the game headless sees that it played: how much game time passed,
// what the wallet holds and what has been built.
#include <string>

#include "core/GameData.h"
#include "core/GameEnums.h"

namespace engine {
class World;
}

namespace app {

// Money in the piles lying in the world, waiting for the player to walk over them.
float MoneyOnTheGround(const engine::World& world);

std::string RunSummary(const GameData& data, double gameSeconds, SceneType scene,
                       float moneyOnTheGround);

}  // namespace app
