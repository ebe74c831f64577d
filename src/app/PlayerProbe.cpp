#include "app/PlayerProbe.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace app {

// The player's figure is the one object made from the template "Boss".
std::optional<PlayerView> FindPlayer(const engine::World& world) {
  for (const auto& object : world.Objects())
    if (object->Name() == "Boss" && object->ActiveInHierarchy() && !object->DestroyPending())
      return PlayerView{object.get()};
  return std::nullopt;
}

}  // namespace app
