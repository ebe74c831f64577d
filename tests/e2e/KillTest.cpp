// The real program killed (SIGKILL) at seeded random moments while a player earns, pays pads,
// buys both offices and a plot and collects: after every kill the stored record loads as a
// start reads it, no money that was saved is gone, nothing is built twice and no pad stands
// for a built thing, and the next start builds the world from it without a word of damage.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/GameData.h"
#include "core/JSONTool.h"
#include "core/SaveBackups.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "support/DumpJson.h"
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

// A pad takes one step of price/120 more than its price; three purchases at most.
constexpr float kOvershoot = 3 * 350.0f / 120.0f + 0.01f;

int BuiltPlots(const GameData& r) {
  int built = 0;
  for (bool plot : r.CemeteryList) built += plot;
  return built;
}

// The stored record exactly as a start reads it, and no unreadable copy made.
GameData Stored(const fs::path& dir) {
  const std::optional<GameData> record = testing_support::StoredRecord(dir);
  EXPECT_TRUE(record) << "the stored record does not load";
  EXPECT_FALSE(backend::SqliteSettingsStore::Open(dir).store->HasKey("data.unreadable"));
  return record ? *record : GameData{};
}

void ExpectEachThingOnce(const GameData& r) {
  EXPECT_FALSE(r.staffOffice.isStaffOffice && r.staffOfficePrice) << "staff office and its pad";
  EXPECT_FALSE(r.bossOffice.isBossOffice && r.bossOfficePrice) << "boss office and its pad";
  EXPECT_FALSE(r.CemeteryList[1] && r.CemeteryPrice.contains(1)) << "plot 1 and its pad";
  EXPECT_EQ(r.bossOffice.cemeteryNum, BuiltPlots(r)) << "a plot counted twice";
}

ProgramResult Play(const fs::path& dir, const RunLimits& limits, const char* seconds) {
  return RunProgram(GameBinary(),
                    testing_support::PurchaseRunArgs(dir, dir / "scenario.json", seconds), limits);
}

TEST(Kill, AGameKilledAtAnyMomentComesBackWithEverythingSavedAndNothingTwice) {
  TempDir seed;
  testing_support::StorePurchaseGame(seed.Path());
  const float seedWorth = testing_support::PurchaseWorth(testing_support::PurchaseRecord());

  // The whole run once, uncut: how long it takes on this machine and build.
  TempDir whole;
  fs::copy(seed.Path(), whole.Path(), fs::copy_options::recursive);
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult uncut = Play(whole.Path(), {}, testing_support::kPurchaseSeconds);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(uncut.exitCode, 0) << uncut.err;
  const GameData played = Stored(whole.Path());
  ASSERT_TRUE(played.staffOffice.isStaffOffice && played.bossOffice.isBossOffice &&
              played.CemeteryList[1])
      << "the scenario buys both offices and plot 1";

  std::mt19937 random(20261226);
  std::uniform_real_distribution<double> moment(0.0, wall);
  constexpr int kKills = 30;
  for (int kill = 0; kill < kKills; ++kill) {
    const double at = moment(random);
    SCOPED_TRACE("kill " + std::to_string(kill) + " at " + std::to_string(at) + " s of " +
                 std::to_string(wall));
    TempDir dir;
    fs::copy(seed.Path(), dir.Path(), fs::copy_options::recursive);
    RunLimits limits;
    limits.killAfterSeconds = at;
    Play(dir.Path(), limits, testing_support::kPurchaseSeconds);

    const GameData stored = Stored(dir.Path());
    EXPECT_GE(testing_support::PurchaseWorth(stored), seedWorth - kOvershoot);
    ExpectEachThingOnce(stored);

    // The next start takes the record as it is and builds each thing once.
    const ProgramResult again = Play(dir.Path(), {}, "1");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const JsonValue dump = testing_support::ParseDump(again);
    EXPECT_FALSE(At(At(At(dump, "panel"), "Panel_Game/SaveNotice"), "shown").AsBool());
    EXPECT_EQ(At(At(dump, "props"), "GravePit").AsInt(), BuiltPlots(stored));
    for (const JsonValue& pad : At(dump, "pads").AsArray()) {
      const std::string kind = At(pad, "kind").AsString();
      EXPECT_FALSE(kind == "STAFFOFFICE" && stored.staffOffice.isStaffOffice);
      EXPECT_FALSE(kind == "BOSSOFFICE" && stored.bossOffice.isBossOffice);
      EXPECT_FALSE(kind == "BUYCEMETERY" && At(pad, "otherId").AsInt() == 1 &&
                   stored.CemeteryList[1]);
    }
  }
}

}  // namespace
