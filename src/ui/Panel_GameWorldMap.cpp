// The world map's purchase of the second scene and the switch between the two scenes.
#include "core/AssetsPool.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/TweenEngine.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "ui/Panel_Game.h"

namespace {

void Report(std::string_view name, const engine::EventValues& values) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->LogReporting(name, values);
}

}  // namespace

// The control is interactable only with enough gold; the operation checks the wallet itself
// too, and the second scene is bought once.
void Panel_Game::UnlockNewScene() {
  GameData& data = Data();
  if (data.isWorldMap || data.currencyData.gold < kWorldMapPrice) return;
  PlayButtonAudio();
  // Bought before it is paid, so the wallet's change keeps the map control standing.
  data.isWorldMap = true;
  UpdateReduceGold(kWorldMapPrice);
  OpenWorldMap();
  const GameManager* gm = GameManager::Instance;
  Report(AnalyticsEvents::kCoinSpend,
         AnalyticsEvents::CoinSpend(gm ? gm->m_TaskName : std::string(),
                                    AnalyticsEvents::Number(kWorldMapPrice),
                                    AnalyticsEvents::kSourceConstruction));
  data.SaveData();
}

// 0: scene ONE ("GameScene"), 1: scene TWO ("NewGameScene"). Only to the other scene, and to
// the second only once it is bought.
void Panel_Game::SceneSwitch(int id) {
  GameManager* gm = GameManager::Instance;
  if (!gm || (id != 0 && id != 1)) return;
  const SceneType target = id == 1 ? SceneType::TWO : SceneType::ONE;
  if (target == gm->sceneType || (target == SceneType::TWO && !Data().isWorldMap)) return;
  PlayButtonAudio();
  engine::Engine& engine = engine::Engine::Current();
  engine.Tweens().KillAll();
  AssetsPool::Instance().RemovePool();
  Data().SaveData();
  const float played =
      engine.HasSettings() ? engine.Settings().GetFloat(SaveKeys::GameTime(target), 0.0f) : 0.0f;
  Report(
      AnalyticsEvents::kLevelPass,
      AnalyticsEvents::LevelPass(target, played + static_cast<float>(engine::Time::SinceLaunch())));
  engine.LoadScene(target == SceneType::TWO ? "NewGameScene" : "GameScene");
}
