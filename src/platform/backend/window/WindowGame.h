#pragma once
// The windowed game: one SDL2 window with its GL context, the world renderer, the interface
// drawing and the input translation, and the loop that runs the engine's frames in it.
//
//   auto window = WindowGame::Open(options, error);   // nullptr: no display (say why)
//   window->Attach(engine);                           // screen size and renderer, before the
//   engine.LoadSceneNow(...);                          //   scene starts
//   WindowRunResult r = window->Run(hooks);            // until closed, quit or done
//   engine.Quit();                                     // the app quits as usual (it saves)
//
// Frames: real time (vsync, paced to the scene's target frame rate) when playing; a fixed
// frame length when taking a screenshot or measuring (so the picture is a pure function of
// the run's inputs). Losing focus pauses the game as the app's pause does (the game saves);
// Escape opens the pause menu (resume, sound on/off, its pages, quit), which pauses the same
// way; F11 switches full screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/window/ImGuiUi.h"
#include "platform/backend/window/SdlWindow.h"
#include "platform/engine/Engine.h"

namespace backend {

class GlRenderer;
class SceneCollector;
class SdlInput;
class SdlSubsystems;
class SpriteTextures;
struct RenderQueue;

struct WindowOptions {
  std::string title = "Quiet Acres";
  WindowSize size;            // pixels; default 540 x 960 (portrait)
  bool fitToDisplay = false;  // shrink size (same shape) to fit the display
  bool fixedFrames = false;   // frames of fixedFrameSeconds, no vsync or pacing
  float fixedFrameSeconds = 1.0f / 60.0f;
  std::optional<double> seconds;  // game seconds, then the run ends
  std::string screenshotFile;     // PNG of the last frame, written at the end
  // ... with the pause menu open on the page of this entry key ("stats.title"); empty: none.
  std::string screenshotPage;
  int benchFrames = 0;              // measure this many frames (after a warm-up)
  std::string assetDir = "assets";  // its texts choose the font's glyphs
};

// What the window asks of the rest of the program.
struct WindowHooks {
  std::function<void()> eachPass;     // every pass of the loop, paused or not (tests)
  std::function<void()> beforeFrame;  // each game frame, before the engine runs it
  std::function<bool()> soundOn;      // the pause menu's sound switch
  std::function<void(bool)> setSound;
  std::function<bool(AdOverlay&)> adCard;       // fills the open stand-in ad card; false: none
  std::function<void()> closeAd;                // the player closed the card
  std::function<void()> firstFrame;             // once, right after the first frame is on screen
  std::function<void(bool)> fullscreenChanged;  // the player switched full screen with F11
};

// Wall time of the parts of opening the window (milliseconds), for the start-up report.
struct WindowOpenTimes {
  double video = 0.0;      // SDL video, the window and its GL context
  double renderer = 0.0;   // the world renderer's shaders and meshes, the sprite textures
  double interface = 0.0;  // waiting for the font, then ImGui with its GL backend
  double font = 0.0;       // the font's characters and atlas, on a start-up thread alongside
};

struct WindowRunResult {
  bool ok = true;
  std::string error;       // why not (the screenshot could not be written ...)
  int measuredFrames = 0;  // benchmark
  double medianFrameMs = 0.0;
  double p90FrameMs = 0.0;
  // CPU time handing the world and the interface to GL (software GL rasterises later, inside
  // the frame's finish, so the rest of the frame time is mostly rasterising).
  double medianWorldMs = 0.0;
  double medianInterfaceMs = 0.0;
  std::string glRenderer;
  WindowSize size;
  double firstFrameMs = 0.0;  // from the program's start to the first frame on screen
  double peakMemoryMb = 0.0;  // the process's peak resident memory at the end of the run
};

class WindowGame final : public engine::FrameRenderer {
 public:
  static constexpr int kBenchWarmUpFrames = 30;

  static std::unique_ptr<WindowGame> Open(const WindowOptions& options, std::string& error);
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;
  ~WindowGame() override;

  // Tells the engine the screen size and draws its frames from now on.
  void Attach(engine::Engine& engine);
  WindowRunResult Run(const WindowHooks& hooks);
  const SdlWindow& Window() const { return *window_; }
  // Moves and sizes the window (the player's remembered placement); the screen follows.
  void Place(const WindowPlacement& placement);
  // The window's size now, fitted to and centred on its display; the screen follows.
  void Resize(WindowSize size);
  void SetFullscreen(bool on);
  bool Fullscreen() const { return window_->Fullscreen(); }
  // The game's vibrations make connected gamepads rumble while on (the device's motor).
  void SetRumble(bool on);
  std::size_t GamepadCount() const;
  // Its pages: one more entry each (AddPage) before the run.
  PauseMenu& Menu() { return menu_; }
  bool MenuOpen() const { return menuOpen_; }
  const WindowOpenTimes& OpenTimes() const { return openTimes_; }
  // Lines for the debug log (the GL renderer, a missing font).
  std::vector<std::string> TakeNotes();

  // engine::FrameRenderer: the frame's world and interface, into the back buffer.
  void Render() override;

 private:
  explicit WindowGame(const WindowOptions& options);
  void ApplyScreenSize();
  bool PumpEvents();
  void SetPaused(bool menu, bool focus);
  void HandleMenuChoice();
  void PrepareMenu();
  StickView Stick() const;
  void Measure(std::vector<double>& frames, std::vector<double>& world,
               std::vector<double>& interface, double frameMs) const;

  WindowOptions options_;
  std::unique_ptr<SdlSubsystems> sdl_;  // SDL started before the font's thread; gone last
  std::unique_ptr<SdlWindow> window_;   // then the window: the GL objects need it
  std::unique_ptr<SpriteTextures> textures_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<ImGuiUi> ui_;
  std::unique_ptr<SceneCollector> collector_;
  std::unique_ptr<RenderQueue> queue_;
  std::unique_ptr<SdlInput> input_;
  engine::Engine* engine_ = nullptr;
  const WindowHooks* hooks_ = nullptr;
  WindowSize screen_;
  std::vector<std::string> notes_;
  WindowOpenTimes openTimes_;
  PauseMenu menu_;
  bool menuOpen_ = false;
  bool focusPaused_ = false;
  MenuChoice menuChoice_ = MenuChoice::None;
  bool adClosed_ = false;
  bool adOpen_ = false;
  bool timingParts_ = false;  // benchmark: each frame's GL work is finished before the next
  double lastWorldMs_ = 0.0;
  double lastInterfaceMs_ = 0.0;
};

}  // namespace backend
