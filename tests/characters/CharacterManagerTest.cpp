// The character manager: the first population, the spawns of figures still to come, the
// tuning copies and the per-frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FigureGame.h"
#include "characters/AICharacter.h"
#include "characters/CameraWork.h"
#include "characters/WorshipAICharacter.h"
#include "core/AssetsPool.h"
#include "core/PointManager.h"
#include "support/TempDir.h"

namespace {

using figures_test::FigureGame;
using testing_support::GameOptions;
using testing_support::TempDir;

TEST(CharacterManagerInit, AFreshGameStartsWithThePlayerAloneAtTheBirthPoint) {
  FigureGame g;
  CharacterManager& m = g.Figures();
  ASSERT_EQ(m.CharacterDictionary.Count(), 1u);
  PlayerCharacter& p = g.Player();
  EXPECT_EQ(*m.CharacterDictionary.Find(0), &p);
  EXPECT_EQ(p.id, 0);
  EXPECT_EQ(p.type, Character::kPlayer);
  EXPECT_EQ(p.gameObject().Name(), "Boss");
  EXPECT_EQ(p.transform().Parent(), &m.transform());
  EXPECT_EQ(p.transform().Position(), PointManager::Instance->m_BirthPoint->Position());
  EXPECT_EQ(p.gameObject().GetComponent<CameraWork>()->rarget, &p.transform());
  EXPECT_TRUE(m.StaffCharacterList.empty());
  // Id 0 belongs to the player, so the ids handed out to other figures start at 1.
  EXPECT_EQ(m.aiID, 1);
  EXPECT_TRUE(m.IsInvoking("CreateWorshipAICharacter"));
}

TEST(CharacterManagerInit, TheSavedStaffCountLevelGivesTheNumberOfStaff) {
  struct Case {
    int level;
    int staff;
  };
  // The count is the level plus one: level 0 already gives one member of staff, and level 5 gives
  // six.
  for (Case c : {Case{0, 1}, Case{2, 3}, Case{5, 6}}) {
    TempDir dir;
    GameData record = figures_test::StoredRecord();
    record.staffOffice.isStaffOffice = true;
    record.staffOffice.aILoadLv = c.level;
    record.staffOffice.aISpeedLv = 3;
    record.staffOffice.aICargoLv = 2;
    // The record has to be on disk before FigureGame is constructed, because with newGame off the
    // game starts from what it finds in dataDir. A directory per case keeps one level's record out
    // of the next.
    figures_test::StoreRecord(dir.Str(), SceneType::ONE, record);
    GameOptions options;
    options.newGame = false;
    options.dataDir = dir.Str();
    FigureGame g(options);
    EXPECT_EQ(CharacterManager::SavedStaffCount(), c.staff) << c.level;
    const CharacterData staff = CharacterManager::StaffData();
    // Speed level 3 gives 3.5 and cargo level 2 gives 3 slots in every case, so the count level
    // has no influence on them.
    EXPECT_FLOAT_EQ(staff.moveSpeed, 3.5f);
    EXPECT_EQ(staff.loadNum, 3);
    EXPECT_FLOAT_EQ(staff.goldBonus, 1.0f);
  }
}

TEST(CharacterManagerSpawns, TheFixedTuningCopiesOfEachKind) {
  struct Case {
    const char* kind;
    CharacterData data;
    float speed;
    int slots;
  };
  const Case cases[] = {{"porter", CharacterManager::PorterData(), 2.0f, 1},
                        {"mourner", CharacterManager::MournerData(), 3.0f, 0},
                        {"urn carrier", CharacterManager::UrnCarrierData(), 2.0f, 6},
                        {"urn family", CharacterManager::UrnFamilyData(), 3.0f, 1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.data.moveSpeed, c.speed) << c.kind;
    EXPECT_EQ(c.data.loadNum, c.slots) << c.kind;
    EXPECT_FLOAT_EQ(c.data.goldBonus, 0.0f) << c.kind;
  }
}

// The figure classes that have not arrived yet (urn families and carriers): their
// spawns make nothing at all. Mourners have theirs and are kept out of this yard.
TEST(CharacterManagerSpawns, FiguresWithoutTheirClassAreNotMade) {
  FigureGame g;
  // Mourners carry names from "02" to "06", which the search below looks for, so any left in the
  // yard would fail it.
  g.ClearMourners();
  CharacterManager& m = g.Figures();
  EXPECT_EQ(m.CreateCineraryCasketCharacter(0), nullptr);
  m.PlayCreateCineraryCasketAI();
  m.NewPlayCreateCineraryCasketAI();
  g.Seconds(5.0);  // the family spawners run meanwhile

  EXPECT_TRUE(m.CineraryCasketAIList.empty());
  EXPECT_TRUE(m.NewCineraryCasketAIList.empty());
  EXPECT_TRUE(m.CineraryCasketCharacterList.empty());
  for (const char* name : {"01", "02", "03", "04", "05", "06"})
    for (const auto& object : g.Engine().GetWorld().Objects())
      if (object->ActiveInHierarchy()) {
        // Inactive objects are passed over, since a pooled figure may keep its name without being
        // in the scene.
        EXPECT_NE(object->Name(), name);
      }
}

// Mourners come in at the level's birth point every half second and walk off along the queue
// line, until fifteen wait; a scene without that point brings none in.
TEST(CharacterManagerSpawns, MournersComeInAtTheirBirthPointUpToFifteen) {
  FigureGame g;
  CharacterManager& m = g.Figures();
  const engine::Vector3 birth = PointManager::Instance->AIBirthPoint3->Position();
  // This must stop the test when the queue is empty, because front() on an empty queue is
  // undefined.
  ASSERT_FALSE(m.WorshipAICharacterQueue.empty());
  WorshipAICharacter& first = *m.WorshipAICharacterQueue.front();
  EXPECT_LT(engine::Vector3::Distance(first.transform().Position(), birth), 0.5f);

  g.Seconds(2.0);
  const std::size_t early = m.WorshipAICharacterQueue.size();
  // Two seconds at one mourner per half second make four, plus the one already there. The range of
  // 4 to 6 leaves room for a spawn falling on either side of the last frame.
  EXPECT_GE(early, 4u);
  EXPECT_LE(early, 6u);
  EXPECT_GT(engine::Vector3::Distance(first.transform().Position(), birth), 1.0f);  // on its way
  g.Seconds(10.0);
  // Twelve seconds would bring in about 24 mourners without a limit, so stopping at exactly
  // fifteen proves the cap.
  EXPECT_EQ(m.WorshipAICharacterQueue.size(), CharacterManager::kMaxWaitingMourners);
  for (WorshipAICharacter* mourner : m.WorshipAICharacterQueue) {
    const std::string name = mourner->gameObject().Name();
    EXPECT_TRUE(name >= "02" && name <= "06") << name;  // the visitor figures
  }

  g.ClearMourners();
  PointManager::Instance->AIBirthPoint3 = nullptr;
  // The spawner is started again on purpose: the queue then stays empty because the birth point is
  // missing, not because nothing was calling the spawn.
  m.InvokeRepeating("CreateWorshipAICharacter", 0.0f, CharacterManager::kMournerInterval);
  g.Seconds(2.0);
  EXPECT_TRUE(m.WorshipAICharacterQueue.empty());
}

TEST(CharacterManagerInit, APlayerThatLeavesGoesBackToThePoolAndAFreshOneReusesItsObject) {
  FigureGame g;
  CharacterManager& m = g.Figures();
  // The object is held by reference because the player component is gone after CharacterDie, while
  // the object itself lives on in the pool.
  engine::GameObject& object = g.Player().gameObject();
  g.Player().CharacterDie();
  EXPECT_EQ(m.CharacterDictionary.Count(), 0u);
  EXPECT_EQ(object.GetComponent<PlayerCharacter>(), nullptr);
  EXPECT_FALSE(object.ActiveSelf());
  ASSERT_EQ(AssetsPool::Instance().ObjectPoolDictionary["Boss"].size(), 1u);
  // A frame passes before the object is reused, so that work left for the end of the frame is
  // finished first.
  g.Frames(1);

  PlayerCharacter* again = m.CreateCharacter();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(&again->gameObject(), &object);
  EXPECT_EQ(object.GetComponent<PlayerCharacter>(), again);
  std::vector<CameraWork*> follows;
  object.GetComponentsInChildren(follows);
  // The reused object must not gather a second camera follow, or two of them would move the same
  // camera.
  EXPECT_EQ(follows.size(), 1u);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(*m.CharacterDictionary.Find(0), again);
}

// A figure that writes its id into a shared log each step; it may leave during its step.
class LoggingFigure : public Character {
 public:
  // Borrowed from the test and used without a check, so it must be set before the first step.
  std::vector<int>* log = nullptr;
  bool leaveOnStep = false;
  // The id is logged before the figure removes itself, so a leaving figure still shows up in the
  // step it leaves in. The removal changes the dictionary while the manager is stepping through
  // it, which is the case under test.
  void MyUpdate() override {
    log->push_back(id);
    if (leaveOnStep) CharacterManager::Instance->CharacterDictionary.Remove(id);
  }
};

TEST(CharacterManagerStep, StepsThePlayerAndPortersInOrderOnlyWhileInGame) {
  FigureGame g;
  CharacterManager& m = g.Figures();
  std::vector<int> log;
  std::vector<LoggingFigure*> figures;
  // The ids are deliberately unsorted: a log of 5, 3, 9 shows that stepping follows the order of
  // insertion, where sorting by id would give 3, 5, 9.
  for (int id : {5, 3, 9}) {
    engine::GameObject& object = engine::GameObject::Create("Figure");
    auto& figure = object.AddComponent<LoggingFigure>();
    figure.id = id;
    figure.log = &log;
    m.CharacterDictionary.Set(id, &figure);
    figures.push_back(&figure);
  }
  // The leaver stands in the middle, so a walk that lost its place on removal would skip 9 or step
  // a figure twice.
  figures[1]->leaveOnStep = true;  // id 3 leaves in its step; 9 is still stepped
  g.Frames(1);
  EXPECT_EQ(log, (std::vector<int>{5, 3, 9}));
  log.clear();
  g.Frames(1);
  EXPECT_EQ(log, (std::vector<int>{5, 9}));

  log.clear();
  // The figures stay in the dictionary, so an empty log after three frames can only come from the
  // game state.
  g.Manager().SetM_GameState(GameState::LOADING);
  g.Frames(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
