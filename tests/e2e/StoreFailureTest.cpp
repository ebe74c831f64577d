// A store that cannot be written, on the real program: a read-only data directory stops the
// start with a clear message and leaves the file as it was; a store that fills up during
// play shows the player a notice on the main panel, keeps playing and trying, ends with a
// failure status, and the game stored before is still there to load.
//
// As root a directory's mode does not stop writes, so the read-only directory and the small
// full disk (a tmpfs) are mounted in a user and mount namespace of the program's own; where
// the machine allows no namespaces those cases are skipped. The full store is also made with
// a file-size limit (RLIMIT_FSIZE), which needs no privilege at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/JSONTool.h"
#include "core/SaveBackups.h"
#include "core/SaveChecksum.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "support/DumpJson.h"
#include "support/FileBytes.h"
#include "support/PurchaseGame.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::JsonValue;
using testing_support::At;
using testing_support::GameBinary;
using testing_support::ProgramResult;
using testing_support::RunLimits;
using testing_support::RunProgram;
using testing_support::TempDir;

constexpr const char* kUnshare = "/usr/bin/unshare";

bool NamespacesWork() {
  static const bool work =
      access(kUnshare, X_OK) == 0 &&
      RunProgram(kUnshare, {"-rm", "true"}, {.deadlineSeconds = 20}).exitCode == 0;
  return work;
}

// The purchase game's run as a shell command (inside a namespace of its own).
std::string GameCommand(const fs::path& dataDir, const fs::path& scenario) {
  std::string command = "exec '" + GameBinary() + "'";
  for (const std::string& arg : testing_support::PurchaseRunArgs(dataDir, scenario))
    command += " '" + arg + "'";
  return command;
}

TEST(StoreFailure, AReadOnlyDataDirectoryStopsTheStartAndLeavesTheFileAlone) {
  TempDir dir;
  const fs::path data = dir.Path() / "data";
  testing_support::StorePurchaseGame(data);
  const std::string before = testing_support::ReadBytes(data / "settings.db");

  ProgramResult r;
  if (geteuid() != 0) {
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    r = RunProgram("/bin/sh", {"-c", GameCommand(data, data / "scenario.json")});
    fs::permissions(data, fs::perms::owner_all);
  } else {
    if (!NamespacesWork())
      GTEST_SKIP() << "no user and mount namespaces to make a read-only directory";
    r = RunProgram(kUnshare, {"-rm", "/bin/sh", "-c",
                              "mount --bind '" + data.string() + "' '" + data.string() +
                                  "' && mount -o remount,ro,bind '" + data.string() + "' && " +
                                  GameCommand(data, data / "scenario.json")});
  }
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("cannot open the settings store " + (data / "settings.db").string()),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");  // no game was played
  EXPECT_EQ(testing_support::ReadBytes(data / "settings.db"), before);
}

struct FullStore {
  const char* name;
  bool tmpfs;  // a small tmpfs; otherwise a file-size limit
};

class StoreFull : public ::testing::TestWithParam<FullStore> {};

TEST_P(StoreFull, IsShownOnScreenRetriedAndEndsWithAFailureStatus) {
  TempDir dir;
  const fs::path seed = dir.Path() / "seed";
  const fs::path data = dir.Path() / "data";
  testing_support::StorePurchaseGame(seed);
  fs::create_directories(data);

  ProgramResult r;
  if (GetParam().tmpfs) {
    if (!NamespacesWork()) GTEST_SKIP() << "no user and mount namespaces to mount a tmpfs";
    // 72 KiB: the store, its 32 KiB shared-memory file and a write-ahead log that soon fills it.
    r = RunProgram(kUnshare, {"-rm", "/bin/sh", "-c",
                              "mount -t tmpfs -o size=72k tmpfs '" + data.string() + "' && cp '" +
                                  (seed / "settings.db").string() + "' '" + data.string() +
                                  "/' && " + GameCommand(data, seed / "scenario.json")});
  } else {
    fs::copy(seed / "settings.db", data / "settings.db");
    RunLimits limits;
    limits.fileSizeLimit = 32 * 1024;  // the shared-memory file fits; the log soon does not
    r = RunProgram("/bin/sh", {"-c", GameCommand(data, seed / "scenario.json")}, limits);
  }
  EXPECT_EQ(r.exitCode, 1) << r.err;
  // Every save after the first failure tries again (and fails again here).
  std::size_t failures = 0;
  for (std::size_t at = r.err.find("flush failed"); at != std::string::npos;
       at = r.err.find("flush failed", at + 1))
    ++failures;
  EXPECT_GE(failures, 2u) << r.err;
  EXPECT_NE(r.err.find("quietacres: the game could not be saved"), std::string::npos) << r.err;
  const JsonValue dump = testing_support::ParseDump(r);
  const JsonValue& panel = At(dump, "panel");
  EXPECT_TRUE(At(At(panel, "Panel_Game/SaveNotice"), "shown").AsBool());
  EXPECT_NE(At(At(panel, "Panel_Game/SaveNotice/Text"), "text").AsString().find("cannot be saved"),
            std::string::npos);
  // Play went on: the piles were collected and an office bought in memory.
  EXPECT_TRUE(At(At(At(dump, "record"), "staffOffice"), "isStaffOffice").AsBool());

  if (!GetParam().tmpfs) {
    // What the store held before the disk filled is still a game a start reads.
    const std::optional<GameData> stored = testing_support::StoredRecord(data);
    ASSERT_TRUE(stored);
    const float seedWorth = testing_support::PurchaseWorth(testing_support::PurchaseRecord());
    // A pad takes one step more than its price.
    EXPECT_GE(testing_support::PurchaseWorth(*stored), seedWorth - 9.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreFull,
                         ::testing::Values(FullStore{"SmallTmpfs", true},
                                           FullStore{"FileSizeLimit", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
