// The player's settings through the real pause menu in the window: keys open the menu, switch
// the sound off, go to the settings page, pick English and a window size, and quit; the store keeps
// them, and the next start (a new engine on the same data directory, the window attached as the
// program attaches it) plays with the sound off and reads in English; F11 switches full
// screen; a vibration rumbles a connected gamepad until the player switches rumble off.
//
// The live tests need a display; the launcher runs them in this same program under a virtual
// X server (skipped, with a message, where Xvfb is not installed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/LaunchConfig.h"
#include "app/StoreAccess.h"
#include "app/WindowSession.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/window/WindowGame.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Texts.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UIText.h"
#include "services/AudioManager.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

constexpr const char* kLiveVariable = "QA_WINDOW_SETTINGS_LIVE";
constexpr const char* kDataVariable = "QA_WINDOW_SETTINGS_DATA";

// One start of the game's window on the data directory: its store, the sound manager and one
// panel text, the window attached as the program does it.
struct Start {
  explicit Start(const std::string& dataDir) {
    backend::InstallJsonCodec();
    store = app::OpenSettingsStore(dataDir);
    engine = std::make_unique<engine::Engine>(engine::EngineSetup{.settings = store.store.get()});
    engine->GetResources().SetAssetDirectory(QA_ASSET_DIR);
    audio = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& label = engine::GameObject::Create("Tasks", &canvas.transform());
    label.AddComponent<engine::UIRect>().SetSizeDelta({300, 80});
    text = &label.AddComponent<engine::UIText>();
    text->SetText("任务");
    config.assetDir = QA_ASSET_DIR;
    config.dataDir = dataDir;
    config.windowWidth = 540;  // the test's own size, not the player's remembered one
    config.windowHeight = 960;
    std::string error;
    window = backend::WindowGame::Open(backend::WindowOptions{}, error);
    EXPECT_TRUE(window) << error;
    if (window) app::AttachGameWindow(*window, *engine, config);
  }
  ~Start() {
    window.reset();
    engine.reset();
  }

  // Runs the loop; at pass n the step of that number runs; the loop ends after the last or
  // when the game quits.
  void RunSteps(std::map<int, std::function<void()>> steps) {
    int pass = 0;
    const int last = steps.empty() ? 0 : steps.rbegin()->first;
    backend::WindowHooks hooks;
    hooks.soundOn = [this] { return !audio->Mute(); };
    hooks.setSound = [this](bool on) {
      audio->SetSoundMute(!on);
      store.store->Flush();
    };
    hooks.eachPass = [&] {
      if (auto it = steps.find(pass); it != steps.end()) it->second();
      if (pass++ >= last) engine->RequestQuit();
    };
    window->Run(hooks);
  }
  void Key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window->Window().Handle());
    e.key.keysym.scancode = code;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
  }

  app::OpenedStore store;
  std::unique_ptr<engine::Engine> engine;
  AudioManager* audio = nullptr;
  engine::UIText* text = nullptr;
  app::LaunchConfig config;
  std::unique_ptr<backend::WindowGame> window;
};

// Rumbles the virtual gamepad has felt (SDL stops each at its end with a rumble of nothing).
int rumbled = 0;

int SDLCALL CountRumble(void* /*userdata*/, Uint16 low, Uint16 high) {
  if (low != 0 || high != 0) ++rumbled;
  return 0;
}

// A gamepad as SDL sees a connected one, counting the rumbles asked of it.
int AttachPad() {
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.name = "test pad";
  pad.Rumble = CountRumble;
  return SDL_JoystickAttachVirtualEx(&pad);
}

class WindowSettingsLive : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv(kLiveVariable))
      GTEST_SKIP() << "run by WindowSettings.RunsItsLiveTestsUnderAVirtualDisplay";
    dataDir = std::getenv(kDataVariable);
  }
  void TearDown() override { engine::Texts::Reset(); }
  std::string dataDir;
};

TEST_F(WindowSettingsLive, TheMenuTurnsTheSoundOffAndPicksEnglish) {
  Start start(dataDir);
  ASSERT_TRUE(start.window);
  bool menuOpen = false;
  std::string shownOnThePage;
  backend::WindowSize screen;
  // Main page: Resume, Sound, Settings, Statistics, Quit. Settings page: effects, their volume,
  // music, its volume, language, ...
  start.RunSteps({{2, [&] { start.Key(SDL_SCANCODE_ESCAPE); }},
                  {4, [&] { start.Key(SDL_SCANCODE_DOWN); }},
                  {5, [&] { start.Key(SDL_SCANCODE_RETURN); }},
                  {6, [&] { start.Key(SDL_SCANCODE_DOWN); }},
                  {7, [&] { start.Key(SDL_SCANCODE_RETURN); }},
                  {8,
                   [&] {
                     for (int i = 0; i < 4; ++i) start.Key(SDL_SCANCODE_DOWN);
                   }},
                  {10, [&] { start.Key(SDL_SCANCODE_RIGHT); }},
                  // The window's size, two rows down: 720 x 1280 is taller than the display.
                  {11,
                   [&] {
                     for (int i = 0; i < 2; ++i) start.Key(SDL_SCANCODE_DOWN);
                   }},
                  {12, [&] { start.Key(SDL_SCANCODE_RIGHT); }},
                  {14,
                   [&] {
                     menuOpen = start.window->MenuOpen();
                     shownOnThePage = start.text->ShownText();
                     screen = start.window->Window().DrawableSize();
                     start.Key(SDL_SCANCODE_BACKSPACE);
                   }},
                  {15,
                   [&] {
                     for (int i = 0; i < 2; ++i) start.Key(SDL_SCANCODE_DOWN);
                   }},
                  {16, [&] { start.Key(SDL_SCANCODE_RETURN); }},
                  {40, [] { ADD_FAILURE() << "Quit on the menu did not end the run"; }}});
  EXPECT_TRUE(menuOpen);
  EXPECT_EQ(shownOnThePage, "Tasks") << "English at once";
  EXPECT_LE(screen.height, 1024) << "the new size fits the display";
  EXPECT_GT(screen.height, 900);
  EXPECT_NEAR(static_cast<double>(screen.width) / screen.height, 720.0 / 1280.0, 0.01);
  EXPECT_EQ(start.store.store->GetString("window.size"), "720x1280");
  EXPECT_TRUE(start.audio->Mute());
  EXPECT_EQ(start.text->Text(), "任务") << "the game's own text stays";
}

TEST_F(WindowSettingsLive, TheNextStartHasTheSoundOffAndReadsInEnglish) {
  Start start(dataDir);
  ASSERT_TRUE(start.window);
  std::string shown;
  bool soundRow = true;
  bool fullscreen[2] = {false, true};
  int screenWidth = 0;
  int pad = -1;
  std::size_t pads = 0;
  int rumbles[2] = {0, 0};
  start.RunSteps({{2, [&] { shown = start.text->ShownText(); }},
                  {3, [&] { start.Key(SDL_SCANCODE_ESCAPE); }},
                  {5, [&] { soundRow = start.window->Menu().Rows()[1].on; }},
                  {6, [&] { start.Key(SDL_SCANCODE_F11); }},
                  {9,
                   [&] {
                     fullscreen[0] = start.window->Fullscreen();
                     screenWidth = start.engine->GetUI().ScreenWidth();
                     start.Key(SDL_SCANCODE_F11);
                   }},
                  {12, [&] { fullscreen[1] = start.window->Fullscreen(); }},
                  {13, [&] { pad = AttachPad(); }},
                  {16,
                   [&] {
                     pads = start.window->GamepadCount();
                     engine::Handheld::Vibrate();
                     rumbles[0] = rumbled;
                   }},
                  // Settings, then its rumble switch (the eighth row) off.
                  {17, [&] { start.Key(SDL_SCANCODE_DOWN); }},
                  {18, [&] { start.Key(SDL_SCANCODE_DOWN); }},
                  {19, [&] { start.Key(SDL_SCANCODE_RETURN); }},
                  {20,
                   [&] {
                     for (int i = 0; i < 7; ++i) start.Key(SDL_SCANCODE_DOWN);
                   }},
                  {21, [&] { start.Key(SDL_SCANCODE_RETURN); }},
                  {23, [&] {
                     engine::Handheld::Vibrate();
                     rumbles[1] = rumbled;
                     SDL_JoystickDetachVirtual(pad);
                   }}});
  EXPECT_TRUE(start.audio->Mute()) << "sound off stays off";
  EXPECT_FALSE(soundRow) << "the menu says so";
  EXPECT_EQ(engine::Texts::Language(), "en");
  EXPECT_EQ(shown, "Tasks") << "English stays English";
  EXPECT_TRUE(fullscreen[0]) << "F11 switches full screen on";
  EXPECT_EQ(screenWidth, 1280) << "the interface is laid out for the whole screen";
  EXPECT_FALSE(fullscreen[1]) << "and off again";
  ASSERT_GE(pad, 0) << SDL_GetError();
  EXPECT_EQ(pads, 1u);
  EXPECT_EQ(rumbles[0], 1) << "a vibration rumbles the gamepad";
  EXPECT_EQ(rumbles[1], 1) << "not once the player switched rumble off";
  EXPECT_EQ(start.store.store->GetFloat("gamepad.rumble", -1.0f), 0.0f);
}

TEST(WindowSettings, RunsItsLiveTestsUnderAVirtualDisplay) {
  if (std::getenv(kLiveVariable)) GTEST_SKIP() << "already live";
  if (!testing_support::VirtualDisplay::Available())
    GTEST_SKIP() << "Xvfb is not installed: no window tests";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  testing_support::TempDir data;
  // Two programs, one after the other: the second start is a new process on the same store.
  for (const char* test :
       {"TheMenuTurnsTheSoundOffAndPicksEnglish", "TheNextStartHasTheSoundOffAndReadsInEnglish"}) {
    testing_support::ProgramResult r = testing_support::RunOnVirtualDisplay(
        1280, 1024, self, {std::string("--gtest_filter=WindowSettingsLive.") + test},
        {testing_support::AsanOptionsWithoutLeakCheck(), std::string(kLiveVariable) + "=1",
         std::string(kDataVariable) + "=" + data.Str()});
    EXPECT_EQ(r.exitCode, 0) << test << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
  }
}

}  // namespace
