/*
 * Pins the balance numbers that DataManager holds for the player, staff, belts, cemeteries and
 * hearses, and the task catalogues made from them. The row lists are filled as soon as a
 * DataManager is constructed, so most tests read them directly. The catalogues exist only after
 * Init. A deliberate change of balance has to be made here as well.
 */
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "economy/TaskBase.h"

namespace {

TEST(TuningTables, PlayerRowsGoFromWalkingToRunning) {
  DataManager tables;
  // The size is asserted, not just expected, because the fixed indices below would read past a
  // shorter list.
  ASSERT_EQ(tables.PlayerCharacterDataList.size(), 6u);
  const CharacterData& first = tables.PlayerCharacterDataList[0];
  const CharacterData& last = tables.PlayerCharacterDataList[5];
  EXPECT_FLOAT_EQ(first.moveSpeed, 3.8f);
  EXPECT_EQ(first.loadNum, 6);
  EXPECT_FLOAT_EQ(first.goldBonus, 1.0f);
  EXPECT_EQ(first.price, (std::array<int, 3>{0, 0, 0}));
  EXPECT_FLOAT_EQ(last.moveSpeed, 8.5f);
  EXPECT_EQ(last.loadNum, 21);
  EXPECT_FLOAT_EQ(last.goldBonus, 2.5f);
  // A row holds three separate prices, and the first row's are all 0.
  EXPECT_EQ(tables.PlayerCharacterDataList[3].price, (std::array<int, 3>{2700, 3000, 3600}));
}

TEST(TuningTables, StaffHeadCountGrowsFromOneToSix) {
  DataManager tables;
  ASSERT_EQ(tables.AICharacterDataList.size(), 6u);
  // The staff rows keep their head count in goldBonus, a float: level 0 gives 1 and level 5 gives
  // 6.
  for (int level = 0; level < 6; ++level)
    EXPECT_FLOAT_EQ(tables.AICharacterDataList[level].goldBonus, level + 1.0f) << level;
  EXPECT_FLOAT_EQ(tables.AICharacterDataList[0].moveSpeed, 2.0f);
  EXPECT_EQ(tables.AICharacterDataList[5].loadNum, 6);
}

TEST(TuningTables, AdPaidPadsArePricedMinusOne) {
  DataManager tables;
  ASSERT_EQ(tables.ConveyorBeltDataList.size(), 4u);
  ASSERT_EQ(tables.CemeteryDataList.size(), 14u);
  // The index is the belt's id, so the -1 belongs to belt 2. It marks a pad without a gold price,
  // and code that charges or compares prices must treat it apart from a sum.
  const std::vector<int> beltPrices{100, 500, -1, 1000};
  for (int id = 0; id < 4; ++id) {
    EXPECT_EQ(tables.ConveyorBeltDataList[id].price, beltPrices[id]) << id;
    EXPECT_FLOAT_EQ(tables.ConveyorBeltDataList[id].movingTime, 3.0f);
  }
  // Ids 2, 6, 8, 10 and 12 carry the -1 mark.
  const std::vector<int> cemeteryPrices{100,  100, -1,   300, 500,  500, -1,
                                        1200, -1,  1500, -1,  2000, -1,  2500};
  for (int id = 0; id < 14; ++id)
    EXPECT_EQ(tables.CemeteryDataList[id].price, cemeteryPrices[id]) << id;
}

TEST(TuningTables, HearseRowsKeepTheirDistance) {
  DataManager tables;
  ASSERT_EQ(tables.HearseDataList.size(), 6u);
  for (int level = 0; level < 6; ++level) {
    const HearseData& row = tables.HearseDataList[level];
    EXPECT_FLOAT_EQ(row.distance, 1.5f);
    // Speed, load and cargo each rise by one a level while the distance stays fixed: level 2 has
    // speed 6, load 3 and cargo 3.
    EXPECT_FLOAT_EQ(row.speed, 4.0f + level);
    EXPECT_EQ(row.loadNum, level + 1);
    EXPECT_EQ(row.cargoNum, level + 1);
  }
  EXPECT_EQ(tables.HearseDataList[2].price, (std::array<int, 3>{2500, 1800, 2400}));
}

TEST(TuningTables, InitBuildsTheFourCataloguesInAreaOrder) {
  DataManager tables;
  EXPECT_TRUE(tables.TaskDictionary.empty());
  tables.Init();
  ASSERT_EQ(tables.TaskDictionary.size(), 4u);
  EXPECT_EQ(tables.Catalogue(Area::CEMETERY).TaskBaseList.size(), 14u);
  EXPECT_EQ(tables.Catalogue(Area::CONVEYORBELT).TaskBaseList.size(), 4u);
  EXPECT_EQ(tables.Catalogue(Area::STAFFOFFICE).TaskBaseList.size(), 1u);
  EXPECT_EQ(tables.Catalogue(Area::BOSSOFFICE).TaskBaseList.size(), 1u);
  const TaskBase& third = *tables.Catalogue(Area::CEMETERY).TaskBaseList[2];
  // Task ids count from 0 but the shown names count from 1, so id 2 is named as number 3.
  EXPECT_EQ(third.taskId, 2);
  EXPECT_EQ(third.taskName, "3号墓地");
  EXPECT_EQ(third.taskTips, "请先解锁1号墓地");
}

}  // namespace
