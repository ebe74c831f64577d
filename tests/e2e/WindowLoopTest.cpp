// The window loop with real SDL events: a mouse tap clicks a button, a touch does too, a drag
// steers the floating joystick upward (rows flipped from SDL's top-down), a key steers, and
// losing focus or pressing Escape pauses the app (behaviours hear it, as they do when a phone
// app is paused) until focus comes back or Escape is pressed again.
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
#include <vector>

#include "platform/backend/window/WindowGame.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIRect.h"
#include "support/RunProgram.h"
#include "support/VirtualDisplay.h"

namespace {

using engine::GameObject;

constexpr const char* kLiveVariable = "QA_WINDOW_LIVE";

class PauseRecorder : public engine::Behaviour {
 public:
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// A 540 x 960 window over a canvas with a joystick across the screen and one button.
class WindowLoopLive : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv(kLiveVariable))
      GTEST_SKIP() << "run by WindowLoop.RunsItsLiveTestsUnderAVirtualDisplay";
    std::string error;
    window = backend::WindowGame::Open(backend::WindowOptions{}, error);
    ASSERT_TRUE(window) << error;
    window->Attach(engine);

    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& stick = GameObject::Create("Joystick", &canvas.transform());
    auto& area = stick.AddComponent<engine::UIRect>();
    area.SetAnchors({0, 0}, {1, 1});
    area.SetSizeDelta({0, 0});
    joystick = &stick.AddComponent<engine::FloatingJoystick>();
    GameObject& button = GameObject::Create("Button", &canvas.transform());
    auto& rect = button.AddComponent<engine::UIRect>();
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({0, 300});  // pixels (220..320, 305..355) from the top-left
    button.AddComponent<engine::UIButton>().AddListener([this] { ++clicks; });
    recorder = &GameObject::Create("Recorder").AddComponent<PauseRecorder>();
  }

  // Runs the loop; at pass n the step of that number runs (events are pushed there and
  // state is read there), and the loop ends after the last.
  void RunSteps(std::map<int, std::function<void()>> steps) {
    int pass = 0;
    const int last = steps.empty() ? 0 : steps.rbegin()->first;
    backend::WindowHooks hooks;
    hooks.eachPass = [&] {
      if (auto it = steps.find(pass); it != steps.end()) it->second();
      if (pass++ >= last) engine.RequestQuit();
    };
    window->Run(hooks);
  }

  Uint32 WindowId() const { return SDL_GetWindowID(window->Window().Handle()); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, 0, WindowId(), 0, SDL_BUTTON_LMASK, x, y, 0, 0};
    } else {
      e.button = {type,
                  0,
                  WindowId(),
                  0,
                  SDL_BUTTON_LEFT,
                  static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                  1,
                  0,
                  x,
                  y};
    }
    SDL_PushEvent(&e);
  }
  void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = WindowId();
    SDL_PushEvent(&e);
  }
  void Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = WindowId();
    e.key.keysym.scancode = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  void Focus(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = what;
    SDL_PushEvent(&e);
  }

  engine::Engine engine{engine::EngineSetup{}};
  std::unique_ptr<backend::WindowGame> window;
  engine::FloatingJoystick* joystick = nullptr;
  PauseRecorder* recorder = nullptr;
  int clicks = 0;
};

TEST_F(WindowLoopLive, AMouseTapAndATouchClickTheButtonAndADragSteersUpward) {
  bool heldByFinger = false;
  engine::Vector2 deflection;
  int clicksAfterTap = 0;
  RunSteps({{2, [&] { Mouse(SDL_MOUSEBUTTONDOWN, 270, 330); }},
            {4, [&] { Mouse(SDL_MOUSEBUTTONUP, 270, 330); }},
            {6, [&] { clicksAfterTap = clicks; }},
            {7, [&] { Finger(SDL_FINGERDOWN, 0.5f, 330.0f / 960.0f); }},
            {9, [&] { Finger(SDL_FINGERUP, 0.5f, 330.0f / 960.0f); }},
            {11, [&] { Mouse(SDL_MOUSEBUTTONDOWN, 100, 800); }},
            {13, [&] { Mouse(SDL_MOUSEMOTION, 100, 700); }},
            {15,
             [&] {
               heldByFinger = joystick->HeldByFinger();
               deflection = joystick->Deflection();
             }},
            {16, [&] { Mouse(SDL_MOUSEBUTTONUP, 100, 700); }},
            {18, [] {}}});
  EXPECT_EQ(clicksAfterTap, 1);
  EXPECT_EQ(clicks, 2) << "the touch clicks as the mouse does";
  EXPECT_TRUE(heldByFinger);
  EXPECT_GT(deflection.y, 0.5f) << "dragging up the screen steers up";
  EXPECT_NEAR(deflection.x, 0.0f, 1e-4f);
  EXPECT_FALSE(joystick->Held());
}

TEST_F(WindowLoopLive, ArrowKeysAndWasdSteer) {
  bool held = false;
  engine::Vector2 keys;
  RunSteps({{2, [&] { Key(SDL_KEYDOWN, SDL_SCANCODE_D); }},
            {4,
             [&] {
               held = joystick->Held();
               keys = engine.GetInput().KeyVector();
             }},
            {5, [&] { Key(SDL_KEYUP, SDL_SCANCODE_D); }},
            {7, [] {}}});
  EXPECT_TRUE(held);
  EXPECT_EQ(keys.x, 1.0f);
  EXPECT_FALSE(joystick->Held());
}

TEST_F(WindowLoopLive, LosingFocusAndEscapePauseTheAppUntilTheyAreUndone) {
  double timeWhilePaused[2] = {0, 0};
  RunSteps({{2, [&] { Focus(SDL_WINDOWEVENT_FOCUS_LOST); }},
            {4, [&] { timeWhilePaused[0] = engine.GetTime().GameTime(); }},
            {6, [&] { timeWhilePaused[1] = engine.GetTime().GameTime(); }},
            {7, [&] { Focus(SDL_WINDOWEVENT_FOCUS_GAINED); }},
            {9, [&] { Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE); }},
            {11, [&] { Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE); }},
            {13, [] {}}});
  EXPECT_EQ(recorder->heard, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(timeWhilePaused[0], timeWhilePaused[1]) << "the game stands still while paused";
}

TEST(WindowLoop, RunsItsLiveTestsUnderAVirtualDisplay) {
  if (std::getenv(kLiveVariable)) GTEST_SKIP() << "already live";
  if (!testing_support::VirtualDisplay::Available())
    GTEST_SKIP() << "Xvfb is not installed: no window tests";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // Leaks are checked by the headless runs (see VirtualDisplay.h: the X and GL libraries).
  testing_support::ProgramResult r = testing_support::RunOnVirtualDisplay(
      1280, 1024, self, {"--gtest_filter=WindowLoopLive.*"},
      {testing_support::AsanOptionsWithoutLeakCheck(), std::string(kLiveVariable) + "=1"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("[  PASSED  ] 3 tests"), std::string::npos) << r.out;
}

}  // namespace
