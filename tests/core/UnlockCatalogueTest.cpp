/*
 * Checks which building pads are on offer for a given state of the saved record. Each test marks
 * plots, belts or offices as built in the manager's record, then asks a catalogue's ChooseTask
 * whether an id may be offered. The answer follows the record at the time of the call, so a test
 * can build one more thing and ask again without a new Init.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "economy/TaskBase.h"

namespace {

// The catalogue reads "built" from the current scene's record.
class UnlockCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // The catalogues find the record through this static pointer, so it has to name the fixture's
    // own manager before ChooseTask is called.
    GameManager::Instance = &manager;
    manager.Record().OneGameInit();
    tables.Init();
  }
  // The manager dies with the fixture, and the static pointer would otherwise dangle into the next
  // test.
  void TearDown() override { GameManager::Instance = nullptr; }

  // Only adds plots; those built earlier stay built until OneGameInit.
  void Build(std::initializer_list<int> cemeteries) {
    for (int c : cemeteries) manager.Record().CemeteryList[c] = true;
  }
  bool Cemetery(int id) { return tables.Catalogue(Area::CEMETERY).ChooseTask(id); }
  bool Belt(int id) { return tables.Catalogue(Area::CONVEYORBELT).ChooseTask(id); }

  GameManager manager;
  DataManager tables;
};

TEST_F(UnlockCatalogue, ANewGameOffersTheFirstCemeteryAndBeltOnly) {
  EXPECT_TRUE(Cemetery(0));
  EXPECT_TRUE(Belt(0));
  for (int id = 1; id < 14; ++id) EXPECT_FALSE(Cemetery(id)) << id;
  for (int id = 1; id < 4; ++id) EXPECT_FALSE(Belt(id)) << id;
  EXPECT_FALSE(tables.Catalogue(Area::STAFFOFFICE).ChooseTask(0));
  EXPECT_FALSE(tables.Catalogue(Area::BOSSOFFICE).ChooseTask(0));
}

TEST_F(UnlockCatalogue, EachCemeteryOpensWhatTheChainSays) {
  struct Case {
    std::initializer_list<int> built;
    std::initializer_list<int> opens;  // the slots that must now be offered (beyond 0)
  };
  // Each row builds its plot without the ones before it: plot 3 alone opens 5 and 6 although 0 and
  // 1 are missing. Only the listed slots are checked, not that the others stay closed.
  const Case cases[] = {
      {{0}, {1}},     {{1}, {2, 3, 4}}, {{3}, {5, 6}}, {{6}, {7, 8}},
      {{8}, {9, 10}}, {{9}, {11, 12}},  {{12}, {13}},
  };
  for (const Case& c : cases) {
    // A fresh record for each row, so that a plot from the previous row cannot be what opens the
    // slot.
    manager.Record().OneGameInit();
    // Without a belt the slots would stay closed whatever plot is built.
    manager.Record().ConveyorBeltList[0] = true;
    Build(c.built);
    for (int id : c.opens)
      EXPECT_TRUE(Cemetery(id)) << "built " << *c.built.begin() << ", slot " << id;
  }
}

// Nothing but the first plot and the first belt is offered until both stand: the starting
// money cannot go anywhere that leaves the game without income.
TEST_F(UnlockCatalogue, TheFirstPlotAndTheFirstBeltComeBeforeAnythingElse) {
  struct Case {
    bool plot, belt, rest;
  };
  // With plot 0 built but no belt, even cemetery 1 is refused, though its own prerequisite stands.
  for (const Case& c :
       {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
    manager.Record().OneGameInit();
    manager.Record().CemeteryList[0] = c.plot;
    manager.Record().ConveyorBeltList[0] = c.belt;
    const std::string at = std::string("plot ") + (c.plot ? "built" : "not built") + ", belt " +
                           (c.belt ? "built" : "not built");
    EXPECT_EQ(Cemetery(1), c.rest) << at;
    EXPECT_EQ(tables.Catalogue(Area::STAFFOFFICE).ChooseTask(0), c.rest) << at;
    EXPECT_EQ(tables.Catalogue(Area::BOSSOFFICE).ChooseTask(0), c.rest) << at;
    EXPECT_EQ(TaskBase::FirstEarningsStand(), c.rest) << at;
  }
}

TEST_F(UnlockCatalogue, OfficesFollowTheFirstCemeteryAndBeltsFollowTheirPrerequisites) {
  Build({0});
  manager.Record().ConveyorBeltList[0] = true;
  EXPECT_TRUE(tables.Catalogue(Area::STAFFOFFICE).ChooseTask(0));
  EXPECT_TRUE(tables.Catalogue(Area::BOSSOFFICE).ChooseTask(0));
  // The staff office catalogue has a single entry, so id 1 is refused even while id 0 is on offer.
  EXPECT_FALSE(tables.Catalogue(Area::STAFFOFFICE).ChooseTask(1));
  EXPECT_FALSE(Belt(1));
  manager.Record().staffOffice.isStaffOffice = true;
  // Belt 1 waits for the staff office, belt 2 for belt 1, and belt 3 for cemetery 5. Belt 3 opens
  // below while belt 2 is still unbuilt.
  EXPECT_TRUE(Belt(1));
  EXPECT_FALSE(Belt(2));
  manager.Record().ConveyorBeltList[1] = true;
  EXPECT_TRUE(Belt(2));
  EXPECT_FALSE(Belt(3));
  Build({5});
  EXPECT_TRUE(Belt(3));
}

TEST_F(UnlockCatalogue, IdsBeyondTheCatalogueAreNeverOffered) {
  Build({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  // Cemetery ids run from 0 to 13 and belt ids from 0 to 3, so these lie just outside. They must
  // give a plain false.
  EXPECT_FALSE(Cemetery(14));
  EXPECT_FALSE(Cemetery(-1));
  EXPECT_FALSE(Belt(4));
  // A bare TaskBase offers nothing, not even id 0.
  TaskBase base;
  EXPECT_FALSE(base.ChooseTask(0));
}

}  // namespace
