#pragma once
// The game's behaviours by the names scenes and templates use. Every behaviour a scene file
// names is registered here, one line each.
namespace engine {
class ComponentRegistry;
}

void RegisterGameComponents(engine::ComponentRegistry& registry);
