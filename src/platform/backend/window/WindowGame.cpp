#include "platform/backend/window/WindowGame.h"

#include <epoxy/gl.h>

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>

#include "platform/backend/SdlSubsystems.h"
#include "platform/backend/window/GlRenderer.h"
#include "platform/backend/window/RenderQueue.h"
#include "platform/backend/window/SceneCollector.h"
#include "platform/backend/window/Screenshot.h"
#include "platform/backend/window/SdlInput.h"
#include "platform/backend/window/SpriteTextures.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/Handheld.h"

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

// Taken when the program is loaded (static initialisation runs before main): the start that
// the first frame is measured from.
const Clock::time_point kProgramStart = Clock::now();

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  auto at = values.begin() +
            static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

constexpr float kLongestFrame = 0.25f;  // seconds of real time one frame may take in
constexpr Uint32 kPausedFrameMs = 33;   // redraw rate while paused
constexpr int kFramesToSettleAWindow = 3;

}  // namespace

WindowGame::WindowGame(const WindowOptions& options) : options_(options) {}

WindowGame::~WindowGame() {
  if (engine_) engine_->SetRenderer(nullptr);
  SetRumble(false);
  // GL objects go while the context is still there (window_ goes after them).
  input_.reset();
  ui_.reset();
  renderer_.reset();
  textures_.reset();
}

std::unique_ptr<WindowGame> WindowGame::Open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<WindowGame> game(new WindowGame(options));
  game->sdl_ = std::make_unique<SdlSubsystems>();
  // The font is CPU work (reading the font file, rasterising its glyphs) and needs no ImGui
  // context: it is built on a start-up thread while SDL opens the window and its GL context
  // here. No ImGui call runs on this thread until it is joined.
  std::future<UiFontBuild> font = std::async(
      std::launch::async, [dir = options.assetDir] { return UiFont::BuildForAssets(dir); });
  Clock::time_point start = Clock::now();
  game->window_ = SdlWindow::Open(options.title, options.size, options.fitToDisplay,
                                  !options.fixedFrames, error);
  if (!game->window_) return nullptr;
  game->openTimes_.video = MillisecondsSince(start);
  try {
    start = Clock::now();
    game->textures_ = std::make_unique<SpriteTextures>();
    game->renderer_ = std::make_unique<GlRenderer>(*game->textures_);
    game->openTimes_.renderer = MillisecondsSince(start);
    start = Clock::now();
    UiFontBuild built = font.get();
    game->openTimes_.font = built.milliseconds;
    game->ui_ = std::make_unique<ImGuiUi>(game->window_->Handle(), game->window_->GlContext(),
                                          *game->textures_, std::move(built));
    game->openTimes_.interface = MillisecondsSince(start);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  game->collector_ = std::make_unique<SceneCollector>();
  game->queue_ = std::make_unique<RenderQueue>();
  const WindowSize opened = game->window_->DrawableSize();
  game->notes_.push_back("window: " + std::to_string(opened.width) + "x" +
                         std::to_string(opened.height) + " on " + game->window_->RendererName() +
                         (game->window_->VsyncOn() ? ", vsync" : ""));
  if (std::string problem = game->ui_->TakeFontProblem(); !problem.empty())
    game->notes_.push_back("window: " + problem);
  return game;
}

std::vector<std::string> WindowGame::TakeNotes() { return std::exchange(notes_, {}); }

void WindowGame::Attach(engine::Engine& engine) {
  engine_ = &engine;
  input_ = std::make_unique<SdlInput>(engine.GetInput(), engine.GetUI());
  ApplyScreenSize();
  engine.SetRenderer(this);
}

void WindowGame::Place(const WindowPlacement& placement) {
  window_->Place(placement);
  ApplyScreenSize();
}

// The new size fits the display the window is on (shrunk with its shape kept where it would
// not), centred there, so no part of the interface falls off the screen.
void WindowGame::Resize(WindowSize size) {
  const WindowPlacement now = window_->Placement();
  const std::vector<ScreenArea> displays = window_->Displays();
  const int cx = now.x + now.size.width / 2, cy = now.y + now.size.height / 2;
  auto on = std::find_if(displays.begin(), displays.end(), [&](const ScreenArea& a) {
    return cx >= a.x && cx < a.x + a.width && cy >= a.y && cy < a.y + a.height;
  });
  if (on == displays.end() && !displays.empty()) on = displays.begin();
  WindowPlacement placement{now.x, now.y, size};
  if (on != displays.end()) placement = FitInto(size, *on);
  window_->Place(placement);
  ApplyScreenSize();
}

void WindowGame::SetFullscreen(bool on) {
  window_->SetFullscreen(on);
  ApplyScreenSize();
}

void WindowGame::SetRumble(bool on) {
  if (on)
    engine::Handheld::SetMotor([this] {
      if (input_) input_->Rumble();
    });
  else
    engine::Handheld::SetMotor({});
}

std::size_t WindowGame::GamepadCount() const { return input_ ? input_->GamepadCount() : 0; }

void WindowGame::ApplyScreenSize() {
  screen_ = window_->DrawableSize();
  if (engine_) engine_->GetUI().SetScreenSize(screen_.width, screen_.height);
}

WindowRunResult WindowGame::Run(const WindowHooks& hooks) {
  WindowRunResult result;
  result.glRenderer = window_->RendererName();
  hooks_ = &hooks;
  engine::Engine& engine = *engine_;
  std::vector<double> frames, world, interface;
  const int measured = std::max(options_.benchFrames, 0);
  frames.reserve(static_cast<std::size_t>(measured));
  world.reserve(static_cast<std::size_t>(measured));
  interface.reserve(static_cast<std::size_t>(measured));
  timingParts_ = measured > 0;
  int frameIndex = 0;
  Clock::time_point last = Clock::now();

  for (;;) {
    if (hooks.eachPass) hooks.eachPass();
    if (PumpEvents()) break;

    if (menuOpen_ || focusPaused_) {
      // Paused: the world stands still; the menu still draws and answers.
      Render();
      window_->Swap();
      HandleMenuChoice();
      if (engine.QuitRequested()) break;
      SDL_Delay(kPausedFrameMs);
      last = Clock::now();
      continue;
    }

    if (hooks.beforeFrame) hooks.beforeFrame();
    Clock::time_point start = Clock::now();
    float seconds =
        options_.fixedFrames
            ? options_.fixedFrameSeconds
            : std::min(std::chrono::duration<float>(start - last).count(), kLongestFrame);
    last = start;
    engine.RunFrame(seconds);
    if (adClosed_ && hooks.closeAd) hooks.closeAd();
    adClosed_ = false;
    if (timingParts_) {
      glFinish();
      if (++frameIndex > kBenchWarmUpFrames)
        Measure(frames, world, interface, MillisecondsSince(start));
    }
    if (engine.QuitRequested()) break;
    if (options_.seconds && engine.GetTime().GameTime() >= *options_.seconds) break;
    if (measured > 0 && static_cast<int>(frames.size()) >= measured) break;
    window_->Swap();
    if (result.firstFrameMs == 0.0) {
      result.firstFrameMs = MillisecondsSince(kProgramStart);
      engine.Log().Write("window: first frame on screen " +
                         std::to_string(static_cast<int>(result.firstFrameMs)) + " ms after start");
      if (hooks.firstFrame) hooks.firstFrame();
    }
    if (!options_.fixedFrames) {
      // Hold the scene's target frame rate (vsync alone would follow the display's).
      int target = engine.GetTime().TargetFrameRate();
      double spent = MillisecondsSince(start);
      if (target > 0 && spent < 1000.0 / target)
        SDL_Delay(static_cast<Uint32>(1000.0 / target - spent));
    }
  }

  if (!options_.screenshotFile.empty()) {
    // The last frame as it stands (drawn again: the buffer shown last may be gone).
    if (!options_.screenshotPage.empty()) {
      PrepareMenu();
      menuOpen_ = menu_.OpenPage(options_.screenshotPage);
      // A new ImGui window takes its size from what its first frames hold.
      for (int i = 0; menuOpen_ && i < kFramesToSettleAWindow; ++i) Render();
    }
    Render();
    Image image = ReadBackBuffer(screen_.width, screen_.height);
    if (!WritePng(options_.screenshotFile, image, result.error)) result.ok = false;
  }
  SetPaused(false, false);
  timingParts_ = false;
  hooks_ = nullptr;
  result.measuredFrames = static_cast<int>(frames.size());
  result.medianFrameMs = Percentile(frames, 0.5);
  result.p90FrameMs = Percentile(frames, 0.9);
  result.medianWorldMs = Percentile(world, 0.5);
  result.medianInterfaceMs = Percentile(interface, 0.5);
  result.size = screen_;
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0)
    result.peakMemoryMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return result;
}

void WindowGame::Measure(std::vector<double>& frames, std::vector<double>& world,
                         std::vector<double>& interface, double frameMs) const {
  frames.push_back(frameMs);
  world.push_back(lastWorldMs_);
  interface.push_back(lastInterfaceMs_);
}

// Handles the waiting events in order (a focus lost and regained between two frames still
// pauses, and so saves, once); true when the window is to close.
bool WindowGame::PumpEvents() {
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ui_->ProcessEvent(e);
    const bool steering = !menuOpen_ && !focusPaused_ && !adOpen_ && !ui_->WantsPointer();
    WindowEvents events;
    input_->Handle(e, steering, screen_.height, events);
    quit = quit || events.quit;
    if (events.resized) ApplyScreenSize();
    if (events.fullscreen) {
      SetFullscreen(!Fullscreen());
      if (hooks_ && hooks_->fullscreenChanged) hooks_->fullscreenChanged(Fullscreen());
    }
    if (menuOpen_ && events.menuKey) menuChoice_ = menu_.Key(*events.menuKey);
    bool focus = focusPaused_;
    // A picture or a measurement runs to its end whatever the window manager does.
    if (!options_.fixedFrames && events.focusLost) focus = true;
    if (!options_.fixedFrames && events.focusGained) focus = false;
    if (events.escape && !menuOpen_) PrepareMenu();
    SetPaused(events.escape ? !menuOpen_ : menuOpen_, focus);
  }
  return quit;
}

// The app pauses once for the menu and focus together, as a phone app pauses once.
void WindowGame::SetPaused(bool menu, bool focus) {
  const bool was = menuOpen_ || focusPaused_;
  const bool now = menu || focus;
  menuOpen_ = menu;
  focusPaused_ = focus;
  if (was == now || !engine_) return;
  if (now) input_->ReleaseAll();
  engine_->SetPaused(now);
}

// The menu opens on its main page with the run's sound switch.
void WindowGame::PrepareMenu() {
  menu_.SetSound(hooks_ && hooks_->soundOn ? hooks_->soundOn : std::function<bool()>());
  menu_.Open();
}

void WindowGame::HandleMenuChoice() {
  MenuChoice choice = std::exchange(menuChoice_, MenuChoice::None);
  switch (choice) {
    case MenuChoice::None: break;
    case MenuChoice::Resume: SetPaused(false, focusPaused_); break;
    case MenuChoice::ToggleSound:
      if (hooks_ && hooks_->soundOn && hooks_->setSound) hooks_->setSound(!hooks_->soundOn());
      break;
    case MenuChoice::Quit: engine_->RequestQuit(); break;
  }
}

StickView WindowGame::Stick() const {
  StickView view;
  const engine::FloatingJoystick* stick = engine_->GetInput().Joystick();
  engine::Vector2 at;
  if (!stick || !stick->HeldByFinger() || stick->background || !input_->StickPress(at)) return view;
  view.shown = true;
  view.centre = at;
  view.radius = stick->RadiusPixels();
  engine::Vector2 d = stick->Deflection();
  view.knob = {at.x + d.x * view.radius, at.y + d.y * view.radius};
  return view;
}

void WindowGame::Render() {
  if (!engine_) return;
  engine::Engine& engine = *engine_;
  const float aspect =
      static_cast<float>(screen_.width) / static_cast<float>(std::max(screen_.height, 1));
  Clock::time_point start = Clock::now();
  collector_->Collect(engine.GetWorld(), &engine.GetUI(), engine::Camera::Main(),
                      engine.GetTime().GameTime(), aspect, *queue_);
  renderer_->Draw(*queue_, screen_.width, screen_.height);
  lastWorldMs_ = MillisecondsSince(start);
  start = Clock::now();

  ui_->BeginFrame();
  ui_->DrawWorldLabels(*queue_, screen_.width, screen_.height);
  ui_->DrawInterface(engine.GetUI(), screen_.width, screen_.height);
  ui_->DrawStick(Stick(), screen_.height);
  ui_->DrawDebugLabels(engine.GetUI().Gui());
  AdOverlay card;
  adOpen_ = hooks_ && hooks_->adCard && hooks_->adCard(card);
  if (adOpen_ && ui_->DrawAdCard(card, screen_.width, screen_.height)) adClosed_ = true;
  if (menuOpen_) {
    MenuChoice choice = ui_->DrawPauseMenu(menu_, screen_.width, screen_.height);
    if (choice != MenuChoice::None) menuChoice_ = choice;
  }
  ui_->EndFrame();
  lastInterfaceMs_ = MillisecondsSince(start);
}

}  // namespace backend
