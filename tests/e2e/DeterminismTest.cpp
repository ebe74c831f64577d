// A headless run of the real program is a pure function of its inputs: the busy world played
// twice with the same seed, scenario, clock and stored data gives the same dump and leaves the
// same saved keys, byte for byte. A container walked in address order, a read of the wall
// clock or an unseeded random number shows here as a difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "support/BusyWorld.h"
#include "support/DumpJson.h"
#include "support/FileBytes.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameBinary;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

// The player works the busy yard: it takes coffins at a belt, lays them at plots, calls at an
// incinerator and the piggy bank, and steers by hand for a while.
constexpr const char* kBusyScenario = R"({"steps": [
  {"at": 1, "walk_to": "m_ConveyorBeltUIPoint[1]"},
  {"at": 12, "walk_to": "m_TombstonePos[2]"},
  {"at": 24, "walk_to": "m_ConveyorBeltUIPoint[0]"},
  {"at": 36, "walk_to": "m_TombstonePos[9]"},
  {"at": 50, "walk_to": "IncineratorAIPoint"},
  {"at": 62, "walk_to": "PiggyBankUIPos"},
  {"at": 74, "stick": 135},
  {"at": 78, "release": true},
  {"at": 80, "walk_to": "m_TombstonePos[0]"}
]})";

struct Played {
  std::string dump;
  std::string saved;  // every stored key, as `save export` writes them
};

// One run in dataDir, which first gets a fresh copy of the stored world.
Played Play(const fs::path& world, const fs::path& dataDir, const std::string& scenario) {
  fs::remove_all(dataDir);
  fs::copy(world, dataDir, fs::copy_options::recursive);
  const ProgramResult run =
      RunProgram(GameBinary(), {"--headless", "--data-dir", dataDir.string(), "--seed", "11",
                                "--clock", "2026-06-01T10:00:00", "--seconds", "100", "--scenario",
                                scenario, "--dump", "-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const fs::path exported = dataDir.parent_path() / "export.json";
  const ProgramResult save = RunProgram(
      GameBinary(), {"save", "export", exported.string(), "--data-dir", dataDir.string()});
  EXPECT_EQ(save.exitCode, 0) << save.err;
  return {run.out, testing_support::ReadBytes(exported)};
}

// The first line where two texts part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(left, x));
    const bool moreRight = static_cast<bool>(std::getline(right, y));
    if (!more && !moreRight) return "the same";
    if (x != y || more != moreRight) {
      const std::size_t at = static_cast<std::size_t>(
          std::mismatch(x.begin(), x.end(), y.begin(), y.end()).first - x.begin());
      const std::size_t from = at > 80 ? at - 80 : 0;
      return "line " + std::to_string(line) + ", column " + std::to_string(at + 1) + ":\n  " +
             x.substr(from, 160) + "\n  " + y.substr(from, 160);
    }
  }
}

TEST(Determinism, TheBusyWorldPlayedTwiceGivesTheSameDumpAndTheSameSavedKeys) {
  TempDir dir;
  const fs::path world = fs::path(dir.Str()) / "world";
  fs::create_directories(world);
  testing_support::BuildEverything(world.string());
  const std::string scenario = dir.Str() + "/busy.json";
  std::ofstream(scenario) << kBusyScenario;

  // Both runs use the same data directory path: paths may show in the log.
  const fs::path dataDir = fs::path(dir.Str()) / "data";
  const Played first = Play(world, dataDir, scenario);
  const Played second = Play(world, dataDir, scenario);

  // The world was busy: the comparison means something.
  const engine::JsonValue dump = testing_support::ParseDump({0, first.dump, ""});
  ASSERT_TRUE(dump.IsObject());
  EXPECT_EQ(dump.Find("plots")->AsArray().size(), 14u);
  EXPECT_GT(first.saved.size(), 1000u);

  EXPECT_TRUE(first.dump == second.dump) << FirstDifference(first.dump, second.dump);
  EXPECT_TRUE(first.saved == second.saved) << FirstDifference(first.saved, second.saved);
}

}  // namespace
