// The pause menu's statistics page in the real game's window, under a virtual X server with
// software GL: `--screenshot-page statistics` pictures the page over the last frame, a dark
// table with its labels and numbers in the middle of the screen; the same run without it
// shows the yard there.
//
// Skipped, with a message, where Xvfb is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/StatisticsStore.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/backend/window/Screenshot.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

using backend::Image;
using testing_support::ProgramResult;
using testing_support::TempDir;
using testing_support::VirtualDisplay;

// Where the page's table stands on a 540 x 960 screen (pixels from the top-left).
constexpr int kLeft = 110, kTop = 380, kRight = 430, kBottom = 570;

struct Picture {
  int dark = 0;    // the table's background
  int bright = 0;  // its texts
  int all = 0;
};

Picture Look(const std::string& file) {
  std::string error;
  const Image im = backend::ReadPng(file, error);
  EXPECT_FALSE(im.Empty()) << error;
  Picture p;
  if (im.Empty()) return p;
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x) {
      const int r = im.At(x, y, 0), g = im.At(x, y, 1), b = im.At(x, y, 2);
      p.dark += std::max({r, g, b}) < 60 ? 1 : 0;
      p.bright += std::min({r, g, b}) > 170 ? 1 : 0;
      ++p.all;
    }
  return p;
}

ProgramResult Shoot(const TempDir& dir, const std::string& file, bool page) {
  std::vector<std::string> args = {
      "--new-game", "--data-dir",          dir.Str(),      "--seconds", "1",
      "--clock",    "2026-12-22T09:00:00", "--screenshot", file};
  if (page) args.insert(args.end(), {"--screenshot-page", "statistics"});
  return testing_support::RunOnVirtualDisplay(1280, 1024, testing_support::GameBinary(), args,
                                              {testing_support::AsanOptionsWithoutLeakCheck()});
}

TEST(WindowStatisticsPage, IsATableOverTheYardInTheMiddleOfTheScreen) {
  if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
  TempDir dir;
  backend::InstallJsonCodec();
  {
    auto store = backend::SqliteSettingsStore::Open(dir.Str()).store;
    StatisticsStore::Write(*store, SceneType::ONE,
                           {48210.0, 39650.0, 412, 296, 116, 109, 37, 1260.0});
    store->Flush();
  }
  const std::string withPage = (dir.Path() / "page.png").string();
  const std::string without = (dir.Path() / "yard.png").string();
  ProgramResult r = Shoot(dir, withPage, true);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = Shoot(dir, without, false);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Picture page = Look(withPage);
  const Picture yard = Look(without);
  EXPECT_GT(page.dark, page.all / 2) << "no table: " << page.dark << " dark of " << page.all;
  EXPECT_GT(page.bright, 500) << "no texts in the table";
  EXPECT_LT(yard.dark, yard.all / 5) << "the yard alone is dark there: " << yard.dark;
}

}  // namespace
