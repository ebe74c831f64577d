#pragma once
// Where a scenario's walk_to markers are: the scene's PointManager anchors by field name
// ("NewbieMoneypos", "m_TombstonePos" entry 3), else any scene object by its path.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector3.h"

namespace engine {
class World;
}

namespace app {

// The world position of the marker; nullopt with the reason in why when there is none.
std::optional<engine::Vector3> FindMarker(const engine::World& world, std::string_view name,
                                          std::optional<std::size_t> entry, std::string& why);

}  // namespace app
