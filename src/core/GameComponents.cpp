#include "core/GameComponents.h"

#include "core/GameManager.h"
#include "economy/TaskData.h"
#include "platform/engine/ComponentRegistry.h"
#include "services/AdvertisingManager.h"
#include "services/AudioManager.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<TaskData>("TaskData");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<AdvertisingManager>("AdvertisingManager");
  registry.Register<UIManager>("UIManager");
  registry.Register<Panel_Game>("Panel_Game");
}
