// The player's own rules: tuning from the saved levels, the witch hat, the balance car, the
// dig, the coffin stack and the end of the tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FigureGame.h"
#include "characters/CameraWork.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/EventTracker.h"
#include "platform/sdk/EventOutbox.h"
#include "props/Coffin.h"
#include "support/TempDir.h"

namespace {

using engine::Vector3;
using figures_test::FigureGame;
using testing_support::GameOptions;
using testing_support::TempDir;

// One frame in seconds; timing checks allow one and a half of these, so an event may fall a frame
// early or late.
constexpr double kFrame = 1.0 / 60.0;

// Saves the record for scene ONE and returns options that load it instead of starting a new game.
// The options refer to the directory by path, so callers declare the TempDir before the game and
// it outlives it.
GameOptions StoredGame(const TempDir& dir, const GameData& record) {
  figures_test::StoreRecord(dir.Str(), SceneType::ONE, record);
  GameOptions options;
  options.newGame = false;
  options.dataDir = dir.Str();
  return options;
}

TEST(PlayerTuning, SpeedCapacityAndIncomeComeFromTheSavedLevels) {
  struct Case {
    int speedLv, loadLv, goldLv;
    bool witchHat;
    float speed;
    int slots;
    float gold;
  };
  // Each row gives three levels and the hat, then the speed, slots and income expected from them.
  // The fourth row differs from the first by the hat alone, which adds two slots: 6 becomes 8. In
  // the last row level 9 is read as 5 (speed 8.5) and level -1 as 0 (6 slots).
  const Case cases[] = {
      {0, 0, 0, false, 3.8f, 6, 1.0f},  {2, 3, 1, false, 5.5f, 15, 1.2f},
      {5, 5, 5, false, 8.5f, 21, 2.5f}, {0, 0, 0, true, 3.8f, 8, 1.0f},
      {9, -1, 0, false, 8.5f, 6, 1.0f},  // a damaged record takes the nearest rows
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps one saved record from reaching the next game.
    TempDir dir;
    GameData record = figures_test::StoredRecord();
    record.bossOffice.playerSpeedLv = c.speedLv;
    record.bossOffice.playerLoadLv = c.loadLv;
    record.bossOffice.playerGoldLv = c.goldLv;
    record.isWitchHat = c.witchHat;
    FigureGame g(StoredGame(dir, record));
    const CharacterData& data = g.Player().m_CharacterData;
    EXPECT_FLOAT_EQ(data.moveSpeed, c.speed) << c.speedLv;
    EXPECT_EQ(data.loadNum, c.slots) << c.loadLv;
    EXPECT_FLOAT_EQ(data.goldBonus, c.gold) << c.goldLv;
    ASSERT_NE(g.Player().m_WitchHat, nullptr);
    EXPECT_EQ(g.Player().m_WitchHat->ActiveSelf(), c.witchHat);
  }
}

TEST(PlayerTuning, AnOutOfRangeLevelIsNamedInTheDebugLog) {
  TempDir dir;
  GameData record = figures_test::StoredRecord();
  record.bossOffice.playerSpeedLv = 9;
  FigureGame g(StoredGame(dir, record));
  // The warning is expected straight after construction, with no frame run by the test.
  EXPECT_TRUE(
      g.Engine().Log().Contains("warning: saved player speed level 9 is outside 0..5; using 5"));
}

class BalanceCar : public ::testing::Test {
 protected:
  PlayerCharacter& P() { return g.Player(); }
  // Height of the collision shape's centre: 1.35 on foot, 1.15 on the car.
  float CentreY() { return P().m_CharacterController->Center().y; }
  bool CameraRigid() { return P().gameObject().GetComponent<CameraWork>()->isThis; }
  // Game seconds until the car is off (at most limit).
  double SecondsUntilOff(double limit) {
    const double start = g.Engine().GetTime().GameTime();
    // The result of RunUntil is dropped on purpose of the return value: if the car stays on, about
    // `limit` seconds come back, and with 200 against an expected 180 the caller's check fails.
    g.Game().RunUntil([this] { return !P().isBalanceCar; }, limit);
    return g.Engine().GetTime().GameTime() - start;
  }
  FigureGame g;
};

TEST_F(BalanceCar, LastsOneHundredEightySecondsAndOneFrameThenTakesTheBoostOff) {
  P().EquipBalanceCar();
  EXPECT_FLOAT_EQ(P().m_CharacterData.moveSpeed, 3.8f * 1.3f);
  EXPECT_NEAR(CentreY(), 1.15f, 1e-6f);
  EXPECT_TRUE(P().m_BalanceCar->ActiveSelf());
  EXPECT_TRUE(CameraRigid());

  const double on = SecondsUntilOff(200.0);
  EXPECT_NEAR(on, 180.0 + kFrame, 1.5 * kFrame);
  // Compared with a tolerance because a speed raised by 1.3 and brought back need not match 3.8f
  // to the last bit.
  EXPECT_NEAR(P().m_CharacterData.moveSpeed, 3.8f, 1e-5f);
  EXPECT_FLOAT_EQ(CentreY(), 1.35f);
  EXPECT_FALSE(P().m_BalanceCar->ActiveSelf());
  EXPECT_FALSE(CameraRigid());
  EXPECT_EQ(P().m_BalanceCarNum, 0.0f);
  EXPECT_EQ(P().m_State, CharacterState::IDLE);
}

TEST_F(BalanceCar, ASecondRewardRestartsTheTimeWithoutASecondBoost) {
  P().EquipBalanceCar();
  g.Seconds(100.0);
  P().EquipBalanceCar();
  // A second boost on top would give 3.8 * 1.69, about 6.42, and a second lowering would put the
  // centre at 0.95.
  EXPECT_FLOAT_EQ(P().m_CharacterData.moveSpeed, 3.8f * 1.3f);
  EXPECT_NEAR(CentreY(), 1.15f, 1e-6f);
  // Counted from the second reward, 100 s into the first. Time merely running on would leave about
  // 80 s, and time added up would leave about 260 s.
  EXPECT_NEAR(SecondsUntilOff(200.0), 180.0 + kFrame, 1.5 * kFrame);
  EXPECT_NEAR(P().m_CharacterData.moveSpeed, 3.8f, 1e-5f);
}

TEST_F(BalanceCar, AStickStillHeldRunsOnFootOnceTheCarIsGone) {
  P().EquipBalanceCar();
  // This field holds the seconds left, so the car runs out halfway through the second simulated
  // below.
  P().m_BalanceCarNum = 0.5f;
  g.Hold(0.0f);
  g.Seconds(1.0);
  EXPECT_FALSE(P().isBalanceCar);
  EXPECT_EQ(P().m_State, CharacterState::RUN);
  EXPECT_TRUE(P().m_Animator->GetBool("PlayerRun"));
}

TEST(PlayerDig, TheStickDoesNothingForTwoSecondsThenTheCallbackRunsAndThePlayerWalks) {
  FigureGame g;
  PlayerCharacter& p = g.Player();
  int called = 0;
  const double start = g.Engine().GetTime().GameTime();
  double calledAt = 0.0;
  // The callback writes to locals of this test, so the dig has to finish before the test returns.
  p.PlayerDig([&] {
    ++called;
    calledAt = g.Engine().GetTime().GameTime() - start;
    EXPECT_FALSE(p.isMove);  // freed only after the callback
  });
  // The lock and the dig state are in place as soon as the call returns, before a frame runs.
  EXPECT_FALSE(p.isMove);
  EXPECT_TRUE(p.isPlay);
  EXPECT_EQ(p.m_State, CharacterState::DIG);
  EXPECT_TRUE(p.m_Animator->GetBool("Dig"));

  const Vector3 at = p.transform().Position();
  // The stick stays held from here to the end, so the walk after the dig needs no new press.
  g.Hold(0.0f);
  // 1.9 s stops just short of the 2 s dig, and the 0.2 s added below carries the clock just past
  // it.
  g.Seconds(1.9);
  EXPECT_EQ(p.transform().Position(), at);
  EXPECT_EQ(called, 0);
  g.Seconds(0.2);
  EXPECT_EQ(called, 1);
  EXPECT_NEAR(calledAt, 2.0, 1.5 * kFrame);
  EXPECT_TRUE(p.isMove);
  EXPECT_FALSE(p.isPlay);
  EXPECT_FALSE(p.m_Animator->GetBool("Dig"));
  g.Seconds(0.5);
  // Half a second at 3.8 m/s is about 1.9 m, well beyond the 1 m asked for.
  EXPECT_GT(Vector3::Distance(p.transform().Position(), at), 1.0f);
}

// A pile of coffins beside the player, handed over as a belt pile does it.
class CoffinPickUp : public ::testing::Test {
 protected:
  // Hands over `count` coffins without running a frame. Coffin i is given a time of i * 0.1 s, so
  // they land one after another, and `coffins` keeps them in that order. Each round uses up one
  // free slot.
  void GiveFromPile(int count) {
    for (int i = 1; i <= count; ++i) {
      engine::GameObject& object = engine::GameObject::Create("Coffin");
      object.transform().SetPosition({4.0f, 0.5f, 1.0f});
      object.transform().SetEulerAngles({0, 90, 0});
      Coffin& coffin = object.AddComponent<Coffin>();
      coffins.push_back(&coffin);
      coffin.transform().SetRotation(engine::Quaternion::Identity());
      g.Player().EquipmentProps();
      g.Player().AddCoffin(&coffin, static_cast<float>(i) * 0.1f);
    }
  }
  // True once coffin i (from 0) rests as the n-th of the stack (from 1), measured relative to its
  // parent. The n-th sits 0.5 * (n - 1) above the anchor, so the third rests at a height of 1.0.
  bool Landed(int i, int n) {
    const engine::Transform& t = coffins[static_cast<std::size_t>(i)]->transform();
    const Vector3 local = t.LocalPosition();
    return std::abs(local.x) < 1e-4f && std::abs(local.z) < 1e-4f &&
           std::abs(local.y - 0.5f * static_cast<float>(n - 1)) < 1e-4f;
  }
  FigureGame g;
  std::vector<Coffin*> coffins;
};

TEST_F(CoffinPickUp, SixCoffinsLandOneTenthOfASecondApartInLayersHalfAMetreHigh) {
  GiveFromPile(6);
  // loadNum counts the slots still free: the six of the lowest level are all taken, even though no
  // coffin has landed yet.
  EXPECT_EQ(g.Player().m_CharacterData.loadNum, 0);
  ASSERT_EQ(g.Player().CoffinStack.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(g.Player().CoffinStack[static_cast<std::size_t>(i)],
              coffins[static_cast<std::size_t>(i)]);
    // The coffins hang on the carrying anchor from the moment they are handed over, not from the
    // landing.
    EXPECT_EQ(coffins[static_cast<std::size_t>(i)]->transform().Parent(), g.Player().m_CorpsePos);
  }
  g.Seconds(0.35);
  // At 0.35 s the coffins timed at 0.1, 0.2 and 0.3 s are down and the one timed at 0.4 s is not.
  // After the next wait the clock stands at 0.65 s, past the last at 0.6 s.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Landed(i, i + 1), i < 3) << "coffin " << i + 1;
  g.Seconds(0.3);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Landed(i, i + 1)) << "coffin " << i + 1;
}

TEST_F(CoffinPickUp, TheStackWalksWithThePlayer) {
  GiveFromPile(2);
  // Both coffins are down by 0.2 s, so the walk starts with a settled stack.
  g.Seconds(0.5);
  g.Hold(0.0f);
  g.Seconds(1.0);
  const Vector3 anchor = g.Player().m_CorpsePos->Position();
  const Vector3 top = coffins[1]->transform().Position();
  EXPECT_NEAR(top.x, anchor.x, 1e-4f);
  EXPECT_NEAR(top.y, anchor.y + 0.5f, 1e-4f);
  EXPECT_NEAR(top.z, anchor.z, 1e-4f);
}

// The complete_tutorial events the device path's stand-in tracker was sent, with their maps.
std::vector<engine::EventValues> TutorialEnds(FigureGame& g) {
  std::vector<engine::EventValues> out;
  // Goes through everything sent so far, so a later call includes the events an earlier one
  // returned.
  for (const sdk::OutboxEvent& e : g.Game().Services().Tracker().Sent())
    if (e.name == "complete_tutorial") out.push_back(e.values);
  return out;
}

TEST(PlayerTutorial, TheSecondCoffinHandedOverEndsTheTutorialOnce) {
  struct Case {
    SceneType scene;
    bool firstBelt;
    std::size_t events;
  };
  // The event needs both scene ONE and an opened first belt; the second and third rows each take
  // one of these away.
  for (Case c : {Case{SceneType::ONE, true, 1}, Case{SceneType::ONE, false, 0},
                 Case{SceneType::TWO, true, 0}}) {
    GameOptions options;
    options.scene = c.scene;
    options.device = true;
    FigureGame g(options);
    g.Manager().Record().ConveyorBeltList[0] = c.firstBelt;
    g.Player().UninstallProps();
    EXPECT_TRUE(TutorialEnds(g).empty());
    // The first of these is the second handover, which sends the event. The other two show that it
    // is not sent again.
    for (int i = 0; i < 3; ++i) g.Player().UninstallProps();
    EXPECT_EQ(g.Player().carryNum, 4);
    const std::vector<engine::EventValues> ends = TutorialEnds(g);
    ASSERT_EQ(ends.size(), c.events);
    if (c.events) {
      EXPECT_EQ(ends[0], (engine::EventValues{{"", ""}}));
    }
  }
}

}  // namespace
