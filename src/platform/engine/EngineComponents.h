#pragma once
// The engine's own component types under the names templates and scenes use.
namespace engine {

class ComponentRegistry;

// Every engine component that templates may carry. Engine subsystems add their components
// to the list in EngineComponents.cpp; the game registers its behaviours from its own list.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
