/*
 * Assembles a complete game in one process and steps it in fixed frames. The constructor installs
 * the codec and navigation, opens the store, builds services and engine, and loads the scene last,
 * once the components are registered and the launch settings filled in. After that, Frames,
 * RunSeconds and RunUntil advance it by kFrame at a time.
 */
#include "HeadlessGame.h"

#include "app/LaunchConfig.h"
#include "app/StoreAccess.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/RecastNavMesh.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace testing_support {

HeadlessGame::HeadlessGame(GameOptions options) {
  backend::InstallJsonCodec();
  backend::InstallRecastNavigation();
  if (options.dataDir.empty()) {
    ownDir_ = std::make_unique<TempDir>();
    dataDir_ = ownDir_->Str();
  } else {
    dataDir_ = options.dataDir;
  }
  app::OpenedStore opened = app::OpenSettingsStore(dataDir_);
  store_ = std::move(opened.store);
  // The wrapper takes over the real store and store_ then holds the wrapper, so the engine's
  // settings pointer below goes through it.
  if (options.wrapStore) store_ = options.wrapStore(std::move(store_));

  services_ = std::make_unique<ServiceSetup>(
      ServiceOptions{options.device, options.adFill, dataDir_, false});

  engine::EngineSetup setup;
  setup.seed = options.seed;
  setup.clock =
      options.clock ? engine::MakeFixedStartClock(*options.clock) : engine::MakeSystemClock();
  setup.settings = store_.get();
  engine_ = std::make_unique<engine::Engine>(std::move(setup));
  services_->Install(*engine_);
  engine_->GetResources().SetAssetDirectory(QA_ASSET_DIR);
  RegisterGameComponents(engine_->GetResources().Components());
  engine_->SetSceneLoader(
      [this](const std::string& name) { engine_->GetResources().LoadScene(name); });

  // Launch is static and would carry over from an earlier game in the same process.
  GameManager::Launch = {};
  if (options.device) GameManager::Launch.systemType = SystemType::ANDROID;
  GameManager::Launch.oneGame = options.newGame;
  GameManager::Launch.debug = options.debug;
  GameManager::Launch.storeProblem = opened.warning;
  engine_->LoadSceneNow(app::SceneName(options.scene));
}

HeadlessGame::~HeadlessGame() {
  // The engine goes first, while the store it points to and the services still exist.
  engine_.reset();
  GameManager::Launch = {};
}

GameManager& HeadlessGame::Manager() { return *GameManager::Instance; }

void HeadlessGame::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
}

void HeadlessGame::RunSeconds(double seconds) {
  // The 1e-6 slack below absorbs rounding in the summed 1/60 steps: a clock at 0.9999999 after 60
  // frames ends RunSeconds(1.0) without a 61st.
  const double end = engine_->GetTime().GameTime() + seconds;
  while (engine_->GetTime().GameTime() < end - 1e-6) engine_->RunFrame(kFrame);
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const double end = engine_->GetTime().GameTime() + maxSeconds;
  // Tested before the first frame and again after the last, so a condition met just as time runs
  // out still gives true.
  while (!done()) {
    if (engine_->GetTime().GameTime() >= end) return false;
    engine_->RunFrame(kFrame);
  }
  return true;
}

void HeadlessGame::Quit() { engine_->Quit(); }

}  // namespace testing_support
