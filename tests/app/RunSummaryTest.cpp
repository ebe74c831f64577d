// The lines a run ends with on --summary (scripts/run asks for them when there is no
// display): game time, wallet with the money still on the ground, and what was built.
#include <gtest/gtest.h>

#include <string>

#include "app/RunSummary.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// Four belts and fourteen plots, all locked. These sizes are where the "of 4" and "of 14" in the
// expected texts come from.
GameData NewGame() {
  GameData data;
  data.ConveyorBeltList.assign(4, false);
  data.CemeteryList.assign(14, false);
  return data;
}

TEST(RunSummary, SaysWhatWasBuiltInWords) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the cases can't capture anything.
    void (*change)(GameData&);
    const char* built;
  };
  const Case cases[] = {
      {"a new game", [](GameData&) {}, "nothing yet (stand on a pad to pay for what it builds)"},
      {"the first belt", [](GameData& d) { d.ConveyorBeltList[0] = true; },
       "1 of 4 conveyor belts"},
      {"a belt and two plots",
       [](GameData& d) {
         d.ConveyorBeltList[0] = true;
         d.CemeteryList[0] = d.CemeteryList[1] = true;
       },
       "1 of 4 conveyor belts and 2 of 14 cemeteries"},
      {"everything else",
       [](GameData& d) {
         // Sets an entry in the middle of the list, so unlocked plots must be counted wherever
         // they stand.
         d.CemeteryList[3] = true;
         // Two incinerators exist and one is unlocked, yet the text gives the count without a
         // total.
         d.IncineratorList.resize(2);
         d.IncineratorList[0].isUnlock = true;
         d.isPiggyBank = true;
         d.staffOffice.isStaffOffice = true;
         d.bossOffice.isBossOffice = true;
       },
       "1 of 14 cemeteries, 1 incinerator, the piggy bank, the staff office and the boss office"},
  };
  for (const Case& c : cases) {
    GameData data = NewGame();
    c.change(data);
    const std::string text = app::RunSummary(data, 60.2, SceneType::ONE, 0.0f);
    // The leading "  built: " and the closing newline pin the whole line. Otherwise "1 of 4
    // conveyor belts" would also match the longer line that goes on with cemeteries.
    EXPECT_NE(text.find("  built: " + std::string(c.built) + "\n"), std::string::npos)
        << c.what << ":\n"
        << text;
  }
}

TEST(RunSummary, AHeadlessMinuteEndsWithTheGameTimeAndTheMoneyWithinReach) {
  testing_support::TempDir dir;
  // The temporary data directory keeps the run apart from any save the user already has.
  const testing_support::ProgramResult r = testing_support::RunProgram(
      testing_support::GameBinary(),
      {"--headless", "--new-game", "--data-dir", dir.Str(), "--seconds", "60", "--summary"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A new game lays 26 piles of 10 for the first purchases.
  EXPECT_EQ(r.out,
            "quietacres: played 60 s of game time in scene ONE.\n"
            "  wallet: $0, and $260 in money piles on the ground\n"
            "  built: nothing yet (stand on a pad to pay for what it builds)\n");
}

}  // namespace
