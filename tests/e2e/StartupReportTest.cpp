// --startup-report: one line on standard error saying where the time to the first frame went,
// headless and in the window (where the sound card, the font and the scene open alongside the
// window), and nothing else about the run changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "support/DumpJson.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

using testing_support::GameBinary;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

// Gives the report without its newline, or an empty text when there is none. If no newline
// follows, the length becomes huge and substr stops at the end of the text.
std::string ReportLine(const std::string& err) {
  const std::size_t at = err.find("start-up: ");
  return at == std::string::npos ? "" : err.substr(at, err.find('\n', at) - at);
}

TEST(StartupReport, NamesThePiecesOnStandardErrorAndLeavesTheRunAsItWas) {
  TempDir plain, reported;
  // "--data-dir" stands last on purpose: the directory must be the next argument pushed. The fixed
  // clock and the two fresh directories give both runs the same start, so their dumps can be
  // compared byte for byte.
  const std::vector<std::string> args = {"--headless", "--new-game", "--seconds",
                                         "2",          "--clock",    "2026-05-01T10:00:00",
                                         "--dump",     "-",          "--data-dir"};
  std::vector<std::string> withReport = args;
  withReport.push_back(reported.Str());
  withReport.push_back("--startup-report");
  std::vector<std::string> without = args;
  without.push_back(plain.Str());

  ProgramResult a = RunProgram(GameBinary(), without);
  ProgramResult b = RunProgram(GameBinary(), withReport);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(ReportLine(a.err), "");
  const std::string line = ReportLine(b.err);
  // Just the names of the pieces are looked for, since the times differ from run to run.
  for (const char* piece :
       {" ms to the first frame: ", "store ", "scene ", "navmesh ", "first frame "})
    EXPECT_NE(line.find(piece), std::string::npos) << piece << " in " << line;
  // The dump goes to standard output and the report to standard error, so the report cannot
  // disturb this comparison.
  EXPECT_EQ(a.out, b.out) << "the dump is the same with the report";
}

TEST(StartupReport, InTheWindowTheCardFontAndSceneOpenAlongsideAndTheCardIsInstalled) {
  if (!testing_support::VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
  TempDir dir;
  // SDL's disk driver writes the sound to this file, so a sound device can be opened on a machine
  // without a card.
  const std::string sound = (dir.Path() / "sound.raw").string();
  // The X, D-Bus and GL driver libraries keep allocations to the end (see VirtualDisplay.h).
  ProgramResult r = testing_support::RunOnVirtualDisplay(
      1280, 1024, GameBinary(),
      {"--new-game", "--data-dir", dir.Str(), "--seconds", "1", "--startup-report", "--dump", "-"},
      {testing_support::AsanOptionsWithoutLeakCheck(), "SDL_AUDIODRIVER=disk",
       "SDL_DISKAUDIOFILE=" + sound});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string line = ReportLine(r.err);
  // The pieces from "(alongside: " on are the ones opened next to the window's own work.
  for (const char* piece : {"SDL video and GL ", "window renderer ", "first frame ",
                            "(alongside: font ", "audio open ", "scene ", "navmesh "})
    EXPECT_NE(line.find(piece), std::string::npos) << piece << " in " << line;

  engine::JsonValue dump = testing_support::ParseDump(r);
  EXPECT_EQ(dump.Find("gameState")->AsString(), "INGAME");
  // A device opened alongside still has to reach the game; this log line would tell that it went
  // on without one.
  for (const auto& l : dump.Find("log")->AsArray())
    EXPECT_EQ(l.AsString().find("audio: no sound device"), std::string::npos) << l.AsString();
}

}  // namespace
