#include "core/GameComponents.h"

#include "core/GameManager.h"
#include "economy/TaskData.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<TaskData>("TaskData");
}
