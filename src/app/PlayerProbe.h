#pragma once
// The player's figure as the scenario runner and the state dump see it.
#include <optional>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

struct PlayerView {
  engine::GameObject* object = nullptr;
  // The yaw (degrees) the stick's up direction turns the figure to: the figure's yaw is
  // stickOffset + the stick angle.
  float stickOffset = 133.0f;
};

// The player of the running scene, or nullopt before it exists.
std::optional<PlayerView> FindPlayer(const engine::World& world);

}  // namespace app
