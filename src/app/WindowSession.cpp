/*
 * Carries the game window through a run: OpenGameWindow creates it, AttachGameWindow connects it
 * to the engine and restores its place, RunInWindow runs the frames and RememberWindowPlacement
 * stores the place for the next start. The launch configuration decides whether this is a player's
 * run, and only such a run reads or writes the remembered placement. The window reaches sound,
 * settings and ads through hooks.
 */
#include "app/WindowSession.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ServiceSetup.h"
#include "app/StatisticsMenuPage.h"
#include "app/WindowSettings.h"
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
  // A window size on the command line does not matter here: such a run skips the remembered
  // placement when it opens but still stores its own afterwards.
  return config.screenshotFile.empty() && config.benchFrames == 0;
}

backend::WindowOptions OptionsFor(const LaunchConfig& config) {
  backend::WindowOptions options;
  if (config.benchFrames > 0) options.size = kBenchSize;
  // This comes after the benchmark's size so that the command line wins: a benchmark started with
  // 800 by 600 is measured at 800 by 600. Only the width is tested, and the height is taken along
  // with it.
  if (config.windowWidth > 0) options.size = {config.windowWidth, config.windowHeight};
  options.fitToDisplay = config.benchFrames == 0 && config.windowWidth == 0;
  // A picture or a measurement is a pure function of the run: fixed frames, no vsync.
  options.fixedFrames = !config.screenshotFile.empty() || config.benchFrames > 0;
  // The frame rate has to be above zero; 50 frames a second give steps of 0.02 seconds.
  options.fixedFrameSeconds = 1.0f / static_cast<float>(config.fps);
  options.seconds = config.seconds;
  options.screenshotFile = config.screenshotFile;
  // The command line names a page by its own word; the menu knows it by its entry.
  if (config.screenshotPage == "statistics") options.screenshotPage = StatisticsMenuPage::kEntry;
  options.benchFrames = config.benchFrames;
  options.assetDir = config.assetDir;
  return options;
}

// The ad hooks hold a reference to the services, which must therefore outlive the run. The audio
// manager and the engine are looked up at each call instead, so the hooks also work while there is
// no audio manager.
backend::WindowHooks HooksFor(ServiceSetup& services) {
  backend::WindowHooks hooks;
  hooks.soundOn = [] { return !AudioManager::Instance || !AudioManager::Instance->Mute(); };
  hooks.setSound = [](bool on) {
    if (!AudioManager::Instance) return;
    // The menu speaks of sound being on and the audio manager of it being muted, hence the
    // negation. The flush writes the choice out now instead of leaving it to a later save.
    AudioManager::Instance->SetSoundMute(!on);
    engine::Engine& engine = engine::Engine::Current();
    if (engine.HasSettings()) engine.Settings().Flush();
  };
  hooks.fullscreenChanged = [](bool on) {
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.HasSettings()) return;
    engine.Settings().SetFloat(kFullscreenKey, on ? 1.0f : 0.0f);
    engine.Settings().Flush();
  };
  hooks.adCard = [&services](backend::AdOverlay& overlay) {
    const sdk::AdCard& card = services.Ads().Card();
    // With no card open the overlay is left untouched and false says there is nothing to draw.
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
bool PlaceAsRemembered(backend::WindowGame& window, engine::Engine& engine) {
  // Returns true only when the window was really moved. An empty text means nothing is remembered
  // yet and is not logged, while an unreadable or unreachable placement is logged with its text.
  const std::string text = engine.Settings().GetString(kWindowPlacementKey);
  if (text.empty()) return false;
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
    return true;
  }
  return false;
}

}  // namespace

// Failure is not fatal: the reason goes to err and the result is null, which the caller has to
// test before using the window.
std::unique_ptr<backend::WindowGame> OpenGameWindow(const LaunchConfig& config, std::ostream& err) {
  std::string error;
  std::unique_ptr<backend::WindowGame> window =
      backend::WindowGame::Open(OptionsFor(config), error);
  if (!window) err << "quietacres: " << error << "; running headless\n";
  return window;
}

void AttachGameWindow(backend::WindowGame& window, engine::Engine& engine,
                      const LaunchConfig& config) {
  InstallTexts(engine, config);
  window.Attach(engine);
  // Open is given no engine, so what the window noted until now can reach the log only from here.
  for (const std::string& note : window.TakeNotes()) engine.Log().Write(note);
  const bool ownSize = PlayersRun(config) && config.windowWidth == 0;
  // The order of the tests matters, since PlaceAsRemembered reads the settings without asking
  // whether there are any.
  const bool placed = ownSize && engine.HasSettings() && PlaceAsRemembered(window, engine);
  ApplyWindowSettings(window, engine, ownSize, placed);
  window.Menu().AddPage(MakeSettingsPage(window, engine));
  // Without a store the statistics page would have no rows, so it is not added.
  if (engine.HasSettings()) window.Menu().AddPage(std::make_unique<StatisticsMenuPage>(engine));
}

void RememberWindowPlacement(const backend::WindowGame& window, engine::Engine& engine,
                             const LaunchConfig& config) {
  // Full screen covers the window's own place: the one before it stays remembered.
  if (!PlayersRun(config) || !engine.HasSettings() || window.Fullscreen()) return;
  // PlaceAsRemembered parses this text at the next start, so PlacementText and ParsePlacement must
  // agree on its form.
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
  // The result reflects the run alone; the benchmark's figures are printed but do not affect it.
  return result.ok;
}

}  // namespace app
