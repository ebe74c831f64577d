// The game in its window, through the real binary under a virtual X server with software GL:
// screenshots of a small test scene (tests/assets/Window) are checked pixel by pixel: the frame
// is not blank, the wallet text is where its layout puts it, the player's figure is where the
// follow camera shows it, Chinese texts have real glyphs (hollow boxes when the font is
// missing), hidden objects stay unseen; and the real game draws and saves in a window.
//
// Skipped, with a message, where Xvfb is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "platform/backend/window/Screenshot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UISystem.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

using backend::Image;
using testing_support::GameBinary;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::VirtualDisplay;

const std::string kTestAssets = std::string(QA_ASSET_DIR) + "/../tests/assets/Window";

// The game under a virtual X server of its own. env: NAME=VALUE settings for the game.
// Under the sanitizers the leak check is off for windowed runs (see VirtualDisplay.h).
ProgramResult RunInWindow(const std::vector<std::string>& gameArgs,
                          const std::vector<std::string>& env = {}) {
  std::vector<std::string> all = {testing_support::AsanOptionsWithoutLeakCheck()};
  all.insert(all.end(), env.begin(), env.end());
  return testing_support::RunOnVirtualDisplay(1280, 1024, GameBinary(), gameArgs, all);
}

Image Read(const std::string& path) {
  std::string error;
  Image image = backend::ReadPng(path, error);
  EXPECT_FALSE(image.Empty()) << error;
  return image;
}

bool Bright(const Image& im, int x, int y) {
  return im.At(x, y, 0) > 170 && im.At(x, y, 1) > 170 && im.At(x, y, 2) > 170;
}

// Pixels of the box [x0, x1) x [y0, y1) (y from the top) for which test holds.
template <class Test>
int Count(const Image& im, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(im, x, y)) ++n;
  return n;
}

// A character cell of the test scene's Chinese texts (60 x 60 pixels on a 540 x 960 screen).
struct Cell {
  int x, y;
};
constexpr Cell kChineseCells[] = {{110, 135}, {170, 135}, {310, 135}, {370, 135}};
constexpr int kCell = 60;

// Ink in the middle half of a cell: a real glyph has strokes there, a hollow box has none.
int InnerInk(const Image& im, Cell c) {
  return Count(im, c.x + kCell / 4, c.y + kCell / 4, c.x + 3 * kCell / 4, c.y + 3 * kCell / 4,
               Bright);
}

// Pixels inked in one cell and not in the other.
int Difference(const Image& im, Cell a, Cell b) {
  int n = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (Bright(im, a.x + x, a.y + y) != Bright(im, b.x + x, b.y + y)) ++n;
  return n;
}

class WindowScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!VirtualDisplay::Available()) return;
    dir_ = new TempDir();
    std::string shot = (dir_->Path() / "portrait.png").string();
    result_ = new ProgramResult(RunInWindow({"--assets", kTestAssets, "--new-game", "--data-dir",
                                             dir_->Str(), "--seconds", "1", "--screenshot", shot}));
    if (result_->exitCode == 0) image_ = new Image(Read(shot));
  }
  static void TearDownTestSuite() {
    delete image_;
    delete result_;
    delete dir_;
    image_ = nullptr;
    result_ = nullptr;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
    ASSERT_EQ(result_->exitCode, 0) << result_->err;
    ASSERT_TRUE(image_ && !image_->Empty());
  }
  const Image& Shot() const { return *image_; }

  static TempDir* dir_;
  static ProgramResult* result_;
  static Image* image_;
};

TempDir* WindowScreenshot::dir_ = nullptr;
ProgramResult* WindowScreenshot::result_ = nullptr;
Image* WindowScreenshot::image_ = nullptr;

TEST_F(WindowScreenshot, IsAPortraitFrameThatIsNotBlank) {
  const Image& im = Shot();
  ASSERT_EQ(im.width, 540);
  ASSERT_EQ(im.height, 960);
  std::map<int, int> colours;
  for (int y = 0; y < im.height; y += 2)
    for (int x = 0; x < im.width; x += 2)
      ++colours[(im.At(x, y, 0) << 16) | (im.At(x, y, 1) << 8) | im.At(x, y, 2)];
  int commonest = 0;
  for (const auto& [colour, n] : colours) commonest = std::max(commonest, n);
  EXPECT_GT(colours.size(), 200u);
  EXPECT_LT(commonest, im.width * im.height / 4 * 9 / 10) << "one colour fills the frame";
}

TEST_F(WindowScreenshot, DrawsTheWalletTextInItsPlace) {
  const Image& im = Shot();
  // The wallet's panel: 460 x 140 canvas units at (30, -30) from the top-left corner, half a
  // pixel per unit; "$35K" at 90 units, centred: x 85..175, y 27..73.
  EXPECT_GT(Count(im, 85, 27, 175, 73, Bright), 300) << "no text where the wallet is";
  EXPECT_EQ(Count(im, 20, 20, 80, 80, Bright), 0) << "ink outside the text";
  EXPECT_LT(im.At(30, 50, 0), 60) << "the wallet's dark panel";
}

TEST_F(WindowScreenshot, ShowsThePlayersFigureWhereTheFollowCameraPutsIt) {
  // The follow camera stands at the player + (-7.6, 15, 7.6), turned (58, 133, 0); project the
  // middle of the player's body (at the origin, 1.8 m tall) the way the game's camera does.
  engine::Engine engine{engine::EngineSetup{}};
  engine::GameObject& eye = engine::GameObject::Create("Camera");
  eye.transform().SetPosition({-7.6f, 15.0f, 7.6f});
  eye.transform().SetEulerAngles({58.0f, 133.0f, 0.0f});
  engine::Vector3 at = eye.AddComponent<engine::Camera>().WorldToScreenPoint({0, 0.9f, 0});
  const int x = static_cast<int>(at.x), y = 960 - static_cast<int>(at.y);

  const Image& im = Shot();
  auto red = [](const Image& i, int px, int py) {
    return i.At(px, py, 0) > 100 && i.At(px, py, 0) > 3 * i.At(px, py, 1) &&
           i.At(px, py, 0) > 3 * i.At(px, py, 2);
  };
  EXPECT_GE(Count(im, x - 3, y - 3, x + 4, y + 4, red), 40)
      << "no red figure at " << x << ", " << y;
}

TEST_F(WindowScreenshot, DrawsChineseTextsWithRealGlyphs) {
  const Image& im = Shot();
  for (Cell c : kChineseCells) EXPECT_GT(InnerInk(im, c), 40) << "cell at " << c.x;
  // Four different characters: four different pictures.
  EXPECT_GT(Difference(im, kChineseCells[0], kChineseCells[1]), 300);
  EXPECT_GT(Difference(im, kChineseCells[2], kChineseCells[3]), 300);
  EXPECT_GT(Difference(im, kChineseCells[0], kChineseCells[2]), 300);
}

TEST_F(WindowScreenshot, LeavesHiddenObjectsUnseen) {
  // The test scene's inactive box is bright cyan.
  auto cyan = [](const Image& i, int x, int y) {
    return i.At(x, y, 0) < 80 && i.At(x, y, 1) > 190 && i.At(x, y, 2) > 190;
  };
  EXPECT_EQ(Count(Shot(), 0, 0, 540, 960, cyan), 0);
}

TEST(WindowFont, WithoutTheCjkFontChineseTextsAreHollowBoxes) {
  if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
  TempDir dir;
  std::string shot = (dir.Path() / "boxes.png").string();
  ProgramResult r = RunInWindow({"--assets", kTestAssets, "--new-game", "--data-dir", dir.Str(),
                                 "--seconds", "0.5", "--screenshot", shot, "--debug"},
                                {"QA_CJK_FONT="});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("no CJK font found"), std::string::npos) << r.err;
  Image im = Read(shot);
  ASSERT_FALSE(im.Empty());
  for (Cell c : kChineseCells) {
    EXPECT_EQ(InnerInk(im, c), 0) << "cell at " << c.x;
    EXPECT_GT(Count(im, c.x, c.y, c.x + kCell, c.y + kCell, Bright), 100) << "no box at " << c.x;
  }
  EXPECT_LT(Difference(im, kChineseCells[0], kChineseCells[1]), 40) << "boxes look alike";
  EXPECT_GT(Count(im, 85, 27, 175, 73, Bright), 200) << "Latin texts still draw";
}

TEST(WindowBench, MeasuresFramesAtLandscapeSizeWithTheWalletInItsCorner) {
  if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
  TempDir dir;
  std::string shot = (dir.Path() / "landscape.png").string();
  ProgramResult r = RunInWindow({"--assets", kTestAssets, "--new-game", "--data-dir", dir.Str(),
                                 "--bench-frames", "5", "--screenshot", shot});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("bench: 5 frames at 1280x720 on "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("median "), std::string::npos) << r.out;
  Image im = Read(shot);
  ASSERT_EQ(im.width, 1280);
  ASSERT_EQ(im.height, 720);
  // 2/3 pixel per canvas unit: the wallet's text at x 113..233, y 37..97.
  EXPECT_GT(Count(im, 113, 37, 233, 97, Bright), 400);
}

// Where the real game's wallet text and player are after a second of a new game, from the
// same run on the headless engine (same seed, clock and frames: a pure function of them).
struct RealGameLayout {
  engine::Rect wallet;  // screen pixels, y up
  std::string walletText;
  engine::Vector3 body;  // the player's body: screen pixels and depth
  engine::Color bodyColour;
};

RealGameLayout LayoutAfterOneSecond() {
  testing_support::HeadlessGame game;
  game.RunSeconds(1.0);
  RealGameLayout layout;
  engine::GameObject* wallet = engine::UI::Find("Canvas/Panel_Game/TopBar/Gold_Text");
  EXPECT_TRUE(wallet) << "the main panel has no wallet text";
  if (wallet) {
    layout.wallet = wallet->GetComponent<engine::UIRect>()->ScreenRect();
    layout.walletText = wallet->GetComponent<engine::UIText>()->Text();
  }
  Character* const* player = CharacterManager::Instance
                                 ? CharacterManager::Instance->CharacterDictionary.Find(0)
                                 : nullptr;
  EXPECT_TRUE(player && *player) << "no player";
  if (player && *player) {
    engine::GameObject* body = (*player)->gameObject().FindChild("Model/Body");
    EXPECT_TRUE(body);
    if (body) {
      layout.body = engine::Camera::Main()->WorldToScreenPoint(body->transform().Position());
      layout.bodyColour = body->GetComponent<engine::MeshRenderer>()->GetColor();
    }
  }
  return layout;
}

int Dominant(float r, float g, float b) { return r >= g && r >= b ? 0 : g >= b ? 1 : 2; }

TEST(WindowGame, TheRealGameShowsItsWalletAndPlayerAndSavesWhenItQuits) {
  if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
  RealGameLayout layout = LayoutAfterOneSecond();
  TempDir dir;
  std::string shot = (dir.Path() / "game.png").string();
  ProgramResult r = RunInWindow({"--new-game", "--data-dir", dir.Str(), "--seconds", "1", "--clock",
                                 "2026-12-22T09:00:00", "--screenshot", shot, "--debug"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("window: 540x960 on "), std::string::npos) << r.err;
  Image im = Read(shot);
  ASSERT_EQ(im.width, 540);

  EXPECT_EQ(layout.walletText, "$0");
  const engine::Rect& w = layout.wallet;
  int top = 960 - static_cast<int>(w.YMax()), bottom = 960 - static_cast<int>(w.y);
  EXPECT_GT(Count(im, static_cast<int>(w.x), top, static_cast<int>(w.XMax()), bottom, Bright), 100)
      << "no wallet text inside " << w.x << ", " << top << " .. " << w.XMax() << ", " << bottom;

  const int x = static_cast<int>(layout.body.x), y = 960 - static_cast<int>(layout.body.y);
  ASSERT_GT(layout.body.z, 0.0f);
  const engine::Color c = layout.bodyColour;
  const int body = Dominant(c.r, c.g, c.b);
  auto bodyLike = [body](const Image& i, int px, int py) {
    int r = i.At(px, py, 0), g = i.At(px, py, 1), b = i.At(px, py, 2);
    return Dominant(r, g, b) == body && std::max({r, g, b}) - std::min({r, g, b}) > 40;
  };
  EXPECT_GE(Count(im, x - 4, y - 4, x + 5, y + 5, bodyLike), 50)
      << "the player's body is not drawn at " << x << ", " << y;

  ProgramResult saved =
      RunProgram(GameBinary(), {"settings", "get", "data", "--data-dir", dir.Str()});
  EXPECT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_NE(saved.out.find("\"currencyData\""), std::string::npos) << saved.out;
}

// A laptop's 1280 x 800 display has no room for the phone's 540 x 960: the window opens smaller
// with the same shape, and a player's run remembers where the window was for the next one.
TEST(WindowPlacement, OnALaptopDisplayTheWindowFitsAndOpensWhereThePlayerLeftIt) {
  if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
  TempDir dir;
  auto play = [&dir] {
    return testing_support::RunOnVirtualDisplay(
        1280, 800, GameBinary(), {"--data-dir", dir.Str(), "--seconds", "0.3", "--debug"},
        {testing_support::AsanOptionsWithoutLeakCheck()});
  };
  auto remembered = [&dir] {
    return RunProgram(GameBinary(), {"settings", "get", "WindowPlacement", "--data-dir", dir.Str()})
        .out;
  };
  auto remember = [&dir](const std::string& text) {
    ASSERT_EQ(RunProgram(GameBinary(),
                         {"settings", "set", "WindowPlacement", text, "--data-dir", dir.Str()})
                  .exitCode,
              0);
  };

  ProgramResult first = play();
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.err.find("window: 423x752 on "), std::string::npos) << first.err;
  EXPECT_EQ(remembered(), "423x752+428+24\n");

  struct Case {
    std::string stored;
    std::string logLine;
    std::string afterwards;
  };
  const Case cases[] = {
      {"500x600+30+40", "window: opened where the player left it, 500x600+30+40",
       "500x600+30+40\n"},
      {"500x600+3000+40", "is off every display now", "423x752+428+24\n"},
      {"big", "is not WIDTHxHEIGHT+LEFT+TOP", "423x752+428+24\n"},
  };
  for (const Case& c : cases) {
    remember(c.stored);
    ProgramResult r = play();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find(c.logLine), std::string::npos) << c.stored << ": " << r.err;
    EXPECT_EQ(remembered(), c.afterwards) << c.stored;
  }

  // A picture is the run's own: neither opened at nor remembered as the player's placement.
  remember("500x600+30+40");
  const std::string shot = (dir.Path() / "laptop.png").string();
  ProgramResult picture = testing_support::RunOnVirtualDisplay(
      1280, 800, GameBinary(), {"--data-dir", dir.Str(), "--seconds", "0.3", "--screenshot", shot},
      {testing_support::AsanOptionsWithoutLeakCheck()});
  ASSERT_EQ(picture.exitCode, 0) << picture.err;
  Image im = Read(shot);
  EXPECT_EQ(im.width, 423);
  EXPECT_EQ(im.height, 752);
  EXPECT_EQ(remembered(), "500x600+30+40\n");
}

TEST(WindowCommandLine, WithoutADisplayTheGameSaysSoAndRunsHeadless) {
  TempDir dir;
  ProgramResult r = RunProgram(
      "/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11",
                       GameBinary(), "--new-game", "--data-dir", dir.Str(), "--seconds", "0.5"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
}

TEST(WindowCommandLine, PicturesAndMeasurementsNeedTheWindow) {
  TempDir dir;
  for (std::vector<std::string> extra : {std::vector<std::string>{"--screenshot", "x.png"},
                                         std::vector<std::string>{"--bench-frames", "10"}}) {
    std::vector<std::string> args = {"--headless", "--data-dir", dir.Str()};
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramResult r = RunProgram(GameBinary(), args);
    EXPECT_EQ(r.exitCode, 2) << extra[0];
    EXPECT_NE(r.err.find("need the window"), std::string::npos) << r.err;
  }
}

TEST(WindowCommandLine, AScreenshotThatCannotBeWrittenIsAClearError) {
  if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
  TempDir dir;
  ProgramResult r = RunInWindow({"--assets", kTestAssets, "--data-dir", dir.Str(), "--seconds",
                                 "0.1", "--screenshot", (dir.Path() / "no" / "such.png").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

TEST(WindowCommandLine, AWindowSizeMustBeWidthByHeight) {
  for (const char* bad : {"1280", "1280x", "x720", "10x10", "1280x720x3", "wide"}) {
    ProgramResult r = RunProgram(GameBinary(), {"--window-size", bad, "--headless"});
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_NE(r.err.find("--window-size"), std::string::npos) << r.err;
  }
}

}  // namespace
