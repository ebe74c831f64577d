#include "app/WindowSession.h"

#include <optional>
#include <ostream>

#include "app/ServiceSetup.h"
#include "app/StatisticsPageText.h"
#include "platform/backend/window/WindowGame.h"
#include "platform/backend/window/WindowPlacement.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SettingsStore.h"
#include "services/AudioManager.h"

namespace app {

namespace {

constexpr backend::WindowSize kBenchSize{1280, 720};  // pixels, the benchmark's landscape

// A run the player plays (not a picture or a measurement, which must not depend on the
// player's desktop) opens where the player left the window, and remembers where that is.
bool PlayersRun(const LaunchConfig& config) {
  return config.screenshotFile.empty() && config.benchFrames == 0;
}

backend::WindowOptions OptionsFor(const LaunchConfig& config) {
  backend::WindowOptions options;
  if (config.benchFrames > 0) options.size = kBenchSize;
  if (config.windowWidth > 0) options.size = {config.windowWidth, config.windowHeight};
  options.fitToDisplay = config.benchFrames == 0 && config.windowWidth == 0;
  // A picture or a measurement is a pure function of the run: fixed frames, no vsync.
  options.fixedFrames = !config.screenshotFile.empty() || config.benchFrames > 0;
  options.fixedFrameSeconds = 1.0f / static_cast<float>(config.fps);
  options.seconds = config.seconds;
  options.screenshotFile = config.screenshotFile;
  options.screenshotStatistics = config.screenshotPage == "statistics";
  options.benchFrames = config.benchFrames;
  options.assetDir = config.assetDir;
  return options;
}

backend::WindowHooks HooksFor(ServiceSetup& services) {
  backend::WindowHooks hooks;
  hooks.soundOn = [] { return !AudioManager::Instance || !AudioManager::Instance->Mute(); };
  hooks.setSound = [](bool on) {
    if (AudioManager::Instance) AudioManager::Instance->SetMute(!on);
  };
  hooks.adCard = [&services](backend::AdOverlay& overlay) {
    const sdk::AdCard& card = services.Ads().Card();
    if (!card.open) return false;
    overlay.title = card.format == sdk::AdFormat::Rewarded ? "Rewarded video" : "Interstitial";
    overlay.placement = card.placement;
    overlay.elapsed = card.elapsed;
    overlay.length = card.length;
    return true;
  };
  hooks.closeAd = [&services] { services.Ads().Answer(sdk::AdAnswer::Close); };
  return hooks;
}

// The placement the player left the window at, when it is still usable on these displays.
void PlaceAsRemembered(backend::WindowGame& window, engine::Engine& engine) {
  const std::string text = engine.Settings().GetString(kWindowPlacementKey);
  if (text.empty()) return;
  const std::optional<backend::WindowPlacement> placement = backend::ParsePlacement(text);
  if (!placement) {
    engine.Log().Write("window: the remembered placement \"" + text +
                       "\" is not WIDTHxHEIGHT+LEFT+TOP; the window opens at its default");
  } else if (!backend::OnADisplay(*placement, window.Window().Displays())) {
    engine.Log().Write("window: the remembered placement " + text +
                       " is off every display now; the window opens at its default");
  } else {
    window.Place(*placement);
    engine.Log().Write("window: opened where the player left it, " + text);
  }
}

}  // namespace

std::unique_ptr<backend::WindowGame> OpenGameWindow(const LaunchConfig& config, std::ostream& err) {
  std::string error;
  std::unique_ptr<backend::WindowGame> window =
      backend::WindowGame::Open(OptionsFor(config), error);
  if (!window) err << "quietacres: " << error << "; running headless\n";
  return window;
}

void AttachGameWindow(backend::WindowGame& window, engine::Engine& engine,
                      const LaunchConfig& config) {
  window.Attach(engine);
  for (const std::string& note : window.TakeNotes()) engine.Log().Write(note);
  if (PlayersRun(config) && config.windowWidth == 0 && engine.HasSettings())
    PlaceAsRemembered(window, engine);
}

void RememberWindowPlacement(const backend::WindowGame& window, engine::Engine& engine,
                             const LaunchConfig& config) {
  if (!PlayersRun(config) || !engine.HasSettings()) return;
  engine.Settings().SetString(kWindowPlacementKey,
                              backend::PlacementText(window.Window().Placement()));
  engine.Settings().Flush();
}

bool RunInWindow(backend::WindowGame& window, const LaunchConfig& config, ServiceSetup& services,
                 const std::function<void()>& beforeFrame, const std::function<void()>& firstFrame,
                 std::ostream& out, std::ostream& err) {
  backend::WindowHooks hooks = HooksFor(services);
  hooks.beforeFrame = beforeFrame;
  hooks.firstFrame = firstFrame;
  std::string problem;
  const StatisticsPageText statistics = StatisticsPageText::Load(config.assetDir, problem);
  engine::Engine* engine = engine::Engine::HasCurrent() ? &engine::Engine::Current() : nullptr;
  if (engine && !problem.empty()) engine->Log().Write("window: " + problem);
  if (engine && engine->HasSettings())
    hooks.statistics = [&statistics, engine](backend::StatisticsPageView& view) {
      statistics.Fill(view, engine->Settings());
    };
  backend::WindowRunResult result = window.Run(hooks);
  if (!result.ok) err << "quietacres: " << result.error << "\n";
  if (config.benchFrames > 0) {
    out << "bench: " << result.measuredFrames << " frames at " << result.size.width << "x"
        << result.size.height << " on " << result.glRenderer << ": median " << result.medianFrameMs
        << " ms, 90th percentile " << result.p90FrameMs << " ms (CPU handing over the world "
        << result.medianWorldMs << " ms, the interface " << result.medianInterfaceMs
        << " ms); first frame " << result.firstFrameMs << " ms after start; peak memory "
        << result.peakMemoryMb << " MB\n";
  }
  return result.ok;
}

}  // namespace app
