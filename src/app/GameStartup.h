#pragma once
// The start of one run of the game, from the settings store to the loaded scene, and what it
// made: the store, the services, the engine (and the window). RunGame keeps it for the run.
//
// Headless, everything runs on the calling thread in order. With the window, the calling
// thread starts SDL (while it is the only thread) and opens the window (SDL video and GL have
// to stay on it) while a start-up thread opens the store, makes the services and the engine,
// installs the sound card (opened on a thread of its own from the very start) and loads the scene.
// The engine is touched by one thread at a time: the start-up thread owns it until it is joined,
// and the window touches no engine state until it is attached after the join, before the first
// frame. The interface lays itself out at the screen's size at its first frame, so the scene need
// not know the size.
#include <iosfwd>
#include <memory>
#include <string>

#include "app/LaunchConfig.h"
#include "app/StoreAccess.h"

class ServiceSetup;
namespace backend {
class SdlAudioOpener;
class SdlSubsystems;
class WindowGame;
}  // namespace backend
namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace app {

class StartupTimeline;

class GameStartup {
 public:
  explicit GameStartup(const LaunchConfig& config);
  GameStartup(const GameStartup&) = delete;
  GameStartup& operator=(const GameStartup&) = delete;
  ~GameStartup();

  // Starts the game and (unless headless) opens the window; its pieces go into timeline.
  // False when the run cannot go on: Status() and Error() say why. Without a display the
  // window is left out after one line on err and the run goes on headless.
  bool Start(StartupTimeline& timeline, std::ostream& err);
  int Status() const { return status_; }
  const std::string& Error() const { return error_; }

  engine::Engine& Engine() { return *engine_; }
  engine::SettingsStore& Store() { return *store_.store; }
  ServiceSetup& Services() { return *services_; }
  backend::WindowGame* Window() { return window_.get(); }

 private:
  // Wall times of the pieces of StartGame (milliseconds).
  struct Pieces {
    double store = 0.0;
    double engine = 0.0;
    double audioWait = 0.0;
    double scene = 0.0;  // the navigation mesh not included
    double navMesh = 0.0;
  };
  bool StartGame(Pieces& pieces);
  bool OpenStore();
  void MakeEngine();
  bool LoadScene(Pieces& pieces);

  const LaunchConfig& config_;
  std::unique_ptr<backend::SdlSubsystems> sdl_;  // before any thread starts; gone last
  std::unique_ptr<backend::SdlAudioOpener> audio_;
  OpenedStore store_;
  // The SDK stand-ins open the store's file, so they come after the store; they outlive the
  // engine, whose ad manager lets go of them when the world goes.
  std::unique_ptr<ServiceSetup> services_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<backend::WindowGame> window_;  // goes first: it draws the engine's frames
  int status_ = 0;
  std::string error_;
};

}  // namespace app
