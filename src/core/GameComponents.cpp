#include "core/GameComponents.h"

#include "characters/FollowPath.h"
#include "characters/PathDefine.h"
#include "core/GameManager.h"
#include "economy/TaskData.h"
#include "platform/engine/ComponentRegistry.h"
#include "services/AdvertisingManager.h"
#include "services/AudioManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<TaskData>("TaskData");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<AdvertisingManager>("AdvertisingManager");
  registry.Register<PathDefine>("PathDefine");
  registry.Register<FollowPath>("FollowPath");
}
