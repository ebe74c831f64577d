#include "core/GameComponents.h"

#include "characters/CharacterManager.h"
#include "characters/PathDefine.h"
#include "core/GameManager.h"
#include "core/PathManager.h"
#include "core/PointManager.h"
#include "economy/TaskData.h"
#include "platform/engine/ComponentRegistry.h"
#include "services/AdvertisingManager.h"
#include "services/AudioManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<TaskData>("TaskData");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<AdvertisingManager>("AdvertisingManager");
  registry.Register<PointManager>("PointManager");
  registry.Register<PathManager>("PathManager");
  registry.Register<PathDefine>("PathDefine");
  registry.Register<CharacterManager>("CharacterManager");
}
