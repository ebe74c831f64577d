// Mourners on the real level: the queue line packed by each mourner's short forward ray, the
// head called away by a tombstone while the rest close up, the walking speeds of the calls,
// what the queue ray does and does not stop for, and whole burials: the rings, the mourning
// together, the walk off into the pool, and a tombstone that finds fewer mourners than it drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FigureGame.h"
#include "characters/PathDefine.h"
#include "characters/ProgressBar.h"
#include "characters/WorshipAICharacter.h"
#include "core/GameFactory.h"
#include "core/PathManager.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "props/Coffin.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/Tombstone.h"

namespace figures_test {
namespace {

class MournerQueue : public ::testing::Test {
 protected:
  RingQueue<WorshipAICharacter*>& Queue() { return g.Figures().WorshipAICharacterQueue; }
  engine::Vector3 QueueEnd() {
    return PathManager::Instance->AIQueuePanth->pathPoints.back()->Position();
  }
  engine::Vector3 RouteStart(int plot) {
    return PathManager::Instance->WorshipPanthList[static_cast<std::size_t>(plot)]
        ->pathPoints.front()
        ->Position();
  }

  // Centre-to-centre gap of two mourners standing in line: the ray starts ahead of the
  // figure, reaches 0.4 m further, and meets the one ahead at the back of its shape.
  static float StandingGap(WorshipAICharacter& m) {
    const float rayAhead = m.m_RayPos->LocalPosition().z;
    const float depth = m.gameObject().GetComponent<engine::CharacterController>()->Radius();
    return rayAhead + m.distance + depth;
  }

  bool QueueSettled() {
    if (Queue().size() != CharacterManager::kMaxWaitingMourners) return false;
    for (WorshipAICharacter* m : Queue())
      if (m->m_State != CharacterState::IDLE) return false;
    return true;
  }

  // The queue from the head back, each mourner standing StandingGap behind the one ahead on
  // the line, the head at the line's end.
  void ExpectPacked() {
    ASSERT_TRUE(QueueSettled());
    const float gap = StandingGap(*Queue().front());
    EXPECT_LE(engine::Vector3::Distance(Queue().front()->transform().Position(), QueueEnd()),
              WorshipAICharacter::kDefaultJudgeDistance);
    for (std::size_t i = 1; i < Queue().size(); ++i) {
      const engine::Vector3 ahead = Queue()[i - 1]->transform().Position();
      const engine::Vector3 self = Queue()[i]->transform().Position();
      // It stops within one frame's walk (3 m/s) of the ray's first touch.
      EXPECT_NEAR(engine::Vector3::Distance(ahead, self), gap - 0.025f, 0.03f) << i;
      EXPECT_NEAR(self.x, QueueEnd().x, 0.02f) << i;  // on the line
    }
  }

  // A tombstone of that plot dropped beside it; when it lands it calls its mourners.
  Tombstone& DropTombstone(int plot) {
    Tombstone* stone = GameFactory::Instance().CreateProps<Tombstone>("Tombstone");
    EXPECT_NE(stone, nullptr);
    engine::GameObject& landing = engine::GameObject::Create("landing");
    landing.transform().SetPosition(RouteStart(plot) + engine::Vector3{2.0f, 0.0f, 0.0f});
    stone->transform().SetPosition(landing.transform().Position() + engine::Vector3{0, 3, 0});
    stone->Init(plot);
    stone->MoveToTarget(&landing.transform(), 0.1f);
    return *stone;
  }

  FigureGame g;
};

TEST_F(MournerQueue, FifteenStandOneRayAndOneFigureApartTheEldestAtTheHead) {
  const WorshipAICharacter* eldest = Queue().front();
  ASSERT_TRUE(g.Game().RunUntil([&] { return QueueSettled(); }, 40.0));
  EXPECT_EQ(Queue().front(), eldest);
  ExpectPacked();
  for (WorshipAICharacter* m : Queue()) {
    EXPECT_TRUE(m->isQueue);
    EXPECT_EQ(m->tombstoneID, -1);
    EXPECT_FALSE(m->progressBar->Shown());
  }
}

TEST_F(MournerQueue, TheHeadLeavesForItsTombstoneAndTheRestCloseUp) {
  ASSERT_TRUE(g.Game().RunUntil([&] { return QueueSettled(); }, 40.0));
  const std::vector<WorshipAICharacter*> before(Queue().begin(), Queue().end());
  DropTombstone(0);
  g.Seconds(0.2);

  const std::size_t called = before.size() - Queue().size();  // no newcomer within 0.2 s
  ASSERT_GE(called, 1u);
  ASSERT_LE(called, 3u);
  for (std::size_t i = 0; i < before.size(); ++i) {
    WorshipAICharacter& m = *before[i];
    EXPECT_EQ(m.isQueue, i >= called) << i;
    EXPECT_EQ(m.tombstoneID, i < called ? 0 : -1) << i;
    if (i < called) {
      EXPECT_EQ(m.NewIndex, static_cast<int>(i));  // spots in the order they were called
    }
  }
  EXPECT_EQ(Queue().front(), before[called]);

  // The rest walk up to the end of the line, the spawner tops the queue up again, and the
  // queue stands packed as before.
  ASSERT_TRUE(g.Game().RunUntil([&] { return QueueSettled(); }, 30.0));
  EXPECT_EQ(Queue().front(), before[called]);
  ExpectPacked();
}

TEST_F(MournerQueue, AMournerCalledWhileStillWalkingTheLineHeadsStraightForItsRoute) {
  g.Seconds(1.0);
  WorshipAICharacter& head = *Queue().front();
  ASSERT_EQ(head.m_State, CharacterState::RUN);
  const float along = head.transform().Position().z;
  ASSERT_GT(along, QueueEnd().z + 20.0f);  // far up the line

  DropTombstone(3);
  g.Seconds(0.2);
  ASSERT_EQ(head.tombstoneID, 3);
  EXPECT_FALSE(head.isQueue);
  EXPECT_EQ(head.index, 0);
  EXPECT_EQ(head.nextPoint, RouteStart(3));
  const float before = engine::Vector3::Distance(head.transform().Position(), RouteStart(3));
  g.Seconds(1.0);
  EXPECT_LT(engine::Vector3::Distance(head.transform().Position(), RouteStart(3)), before - 2.0f);
}

// Each call changes the mourner's own tuning copy: slower to the VIP plots 5 to 8.
TEST_F(MournerQueue, CalledMournersWalkTwoMetresASecondToVipPlotsAndFourToOthers) {
  ASSERT_TRUE(g.Game().RunUntil([&] { return QueueSettled(); }, 40.0));
  struct Case {
    int plot;
    float speed;  // metres per second
  };
  const Case cases[] = {{0, 4.0f}, {5, 2.0f}, {8, 2.0f}, {9, 4.0f}, {13, 4.0f}};
  for (const Case& c : cases) {
    WorshipAICharacter& head = *Queue().front();
    DropTombstone(c.plot);
    g.Seconds(0.2);
    ASSERT_EQ(head.tombstoneID, c.plot);
    const engine::Vector3 from = head.transform().Position();
    g.Frames(1);
    EXPECT_NEAR(engine::Vector3::Distance(head.transform().Position(), from),
                c.speed * testing_support::HeadlessGame::kFrame, 1e-4f)
        << c.plot;
  }
}

TEST_F(MournerQueue, MournersStandStillWhileTheGameIsNotInPlay) {
  g.Seconds(1.0);
  WorshipAICharacter& walker = *Queue().front();
  ASSERT_EQ(walker.m_State, CharacterState::RUN);
  const engine::Vector3 at = walker.transform().Position();
  g.Manager().SetM_GameState(GameState::ININIT);
  g.Seconds(1.0);
  EXPECT_EQ(walker.transform().Position(), at);
  g.Manager().SetM_GameState(GameState::INGAME);
  g.Seconds(0.5);
  EXPECT_GT(engine::Vector3::Distance(walker.transform().Position(), at), 1.0f);
}

// An obstacle on the line ahead of the queue's first walker: only another figure's shape on
// the mourners' layer stops it; its own shape and shapes on other layers do not.
TEST_F(MournerQueue, TheQueueRayStopsOnlyForAnotherShapeOnTheMournersLayer) {
  struct Case {
    int layer;
    bool own;  // the shape is a child of the mourner itself
    bool stops;
  };
  for (const Case c : {Case{6, false, true}, Case{0, false, false}, Case{6, true, false}}) {
    g.ClearMourners();
    g.Figures().InvokeRepeating("CreateWorshipAICharacter", 0.0f,
                                CharacterManager::kMournerInterval);
    g.Frames(2);
    WorshipAICharacter& walker = *Queue().front();
    engine::Transform* parent = c.own ? &walker.transform() : nullptr;
    engine::GameObject& block = engine::GameObject::Create("block", parent);
    block.SetLayer(c.layer);
    block.AddComponent<engine::BoxCollider>().SetSize({1.0f, 2.0f, 0.2f});
    if (c.own)
      block.transform().SetLocalPosition({0.0f, 1.0f, 0.7f});  // across its own ray
    else
      block.transform().SetPosition(walker.transform().Position() + engine::Vector3{0, 1, -3.0f});
    const float startZ = walker.transform().Position().z;
    g.Seconds(2.0);
    const float walked = startZ - walker.transform().Position().z;  // the line runs toward -z
    EXPECT_EQ(walker.m_State == CharacterState::IDLE, c.stops) << c.layer << " " << c.own;
    EXPECT_EQ(walked < 3.0f, c.stops) << c.layer << " " << c.own << ": " << walked;
    engine::GameObject::Destroy(block);
  }
}

// A real burial on plot 0: the called mourners show their rings only while they mourn, mourn
// for one "Crying" length together (no time at all without the clip: here without any
// animation controller), and go back to the pool at the end of their route.
struct BurialCase {
  bool crying;
  double mourning;  // seconds
};

class MournerBurial : public ::testing::TestWithParam<BurialCase> {
 protected:
  // Active mourners on their way to (or at) that plot.
  std::vector<WorshipAICharacter*> CalledTo(int plot) {
    std::vector<WorshipAICharacter*> found;
    for (const auto& object : g.Engine().GetWorld().Objects())
      if (object->ActiveInHierarchy())
        if (auto* m = object->GetComponent<WorshipAICharacter>())
          if (m->tombstoneID == plot) found.push_back(m);
    return found;
  }

  FigureGame g;
};

INSTANTIATE_TEST_SUITE_P(Clips, MournerBurial,
                         ::testing::Values(BurialCase{true, 3.0}, BurialCase{false, 0.0}));

TEST_P(MournerBurial, RingsShowOnlyWhileMourningThenTheGroupWalksOffIntoThePool) {
  const BurialCase c = GetParam();
  GameManager& gm = g.Manager();
  gm.CreateGravePit(0);
  GravePit& pit = **gm.GravePitDictionary.Find(0);
  engine::GameObject& coffin = GameFactory::Instance().CreateCharacter("Coffin");
  std::vector<Coffin*> carried{coffin.GetComponent<Coffin>()};
  pit.m_GravePitCoffinManager->AddCoffin(carried, g.Player(), false);

  std::vector<WorshipAICharacter*> group;
  std::vector<engine::GameObject*> figures;  // the behaviours go when the figures leave
  double started = -1.0, ended = -1.0;
  std::string ringOutsideMourning;
  ASSERT_TRUE(g.Game().RunUntil(
      [&] {
        const double now = g.Engine().GetTime().GameTime();
        for (WorshipAICharacter* m : CalledTo(0)) {
          if (std::find(group.begin(), group.end(), m) == group.end()) {
            group.push_back(m);
            figures.push_back(&m->gameObject());
            if (!c.crying) m->m_Animator = nullptr;
          }
          if (m->m_State != CharacterState::WORSHIP && m->progressBar && m->progressBar->Shown() &&
              ringOutsideMourning.empty())
            ringOutsideMourning = "state " + std::to_string(static_cast<int>(m->m_State)) + " at " +
                                  std::to_string(now) + " progress " +
                                  std::to_string(m->progressBar->Progress());
        }
        bool onSpots = !group.empty(), allLeft = !group.empty();
        for (WorshipAICharacter* m : group) {
          onSpots = onSpots && (m->isDischarge || m->m_State == CharacterState::WORSHIP);
          allLeft = allLeft && m->isMove && !m->isDischarge && m->m_State == CharacterState::RUN &&
                    m->isWorship;
        }
        if (onSpots && started < 0) started = now;
        if (allLeft && started >= 0 && ended < 0) ended = now;
        return pit.moneyNum > 0;
      },
      90.0));
  ASSERT_FALSE(group.empty());
  EXPECT_EQ(ringOutsideMourning, "");
  ASSERT_GE(started, 0.0);
  ASSERT_GE(ended, 0.0);
  EXPECT_NEAR(ended - started, c.mourning, 0.05) << "the group leaves together";
  ASSERT_TRUE(g.Game().RunUntil([&] { return CalledTo(0).empty(); }, 60.0));
  for (engine::GameObject* figure : figures) EXPECT_FALSE(figure->ActiveSelf());
}

// One mourner waits where the tombstone draws up to three: it calls that one, mourns with it
// alone and pays the plot, whatever it drew (a few seeds, a few draws).
TEST(MournerShortage, ATombstoneWithFewerMournersThanDrawnMournsWithThoseItCalled) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    testing_support::GameOptions options;
    options.seed = seed;
    FigureGame g(options);
    g.ClearMourners();
    WorshipAICharacter* only = g.Figures().CreateWorshipAICharacter();
    ASSERT_NE(only, nullptr);
    engine::GameObject& figure = only->gameObject();  // the behaviour goes when it leaves
    g.Manager().CreateGravePit(0);
    GravePit& pit = **g.Manager().GravePitDictionary.Find(0);
    engine::GameObject& coffin = GameFactory::Instance().CreateCharacter("Coffin");
    std::vector<Coffin*> carried{coffin.GetComponent<Coffin>()};
    pit.m_GravePitCoffinManager->AddCoffin(carried, g.Player(), false);
    bool mourned = false;
    ASSERT_TRUE(g.Game().RunUntil(
        [&] {
          const auto* m = figure.GetComponent<WorshipAICharacter>();
          mourned = mourned || (m && m->m_State == CharacterState::WORSHIP);
          return pit.moneyNum > 0;
        },
        60.0))
        << seed;
    EXPECT_TRUE(mourned) << seed;
    EXPECT_TRUE(g.Figures().WorshipAICharacterQueue.empty()) << seed;
  }
}

}  // namespace
}  // namespace figures_test
