// Delayed and repeating invocation of behaviours' named operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Recorder.h"

namespace {

using engine::GameObject;
using engine_test::Log;
using engine_test::Recorder;

// Frames of a quarter second (exact in binary), so due times fall on known frames.
constexpr float kQuarter = 0.25f;

class Invocations : public engine_test::EngineTest {
 protected:
  // A started behaviour whose operations log "<name>@<frame>".
  Recorder& Timer(const std::string& name = "Timer") {
    Recorder& r = Recorded(name);
    for (const char* op : {"A", "B", "C"}) r.DefineOperation(op, [this, op] { Ran(op); });
    Frames(1, 0.0f);
    Heard();
    return r;
  }
  void Ran(const std::string& op) {
    log.push_back(op + "@" + std::to_string(engine::Time::FrameCount()));
  }
  // Frames of kQuarter, keeping only the operations' lines.
  Log RunQuarters(int count) {
    Log ran;
    for (int i = 0; i < count; ++i) {
      Frames(1, kQuarter);
      for (std::string& line : Heard())
        if (line.find('@') != std::string::npos) ran.push_back(line);
    }
    return ran;
  }
};

TEST_F(Invocations, ADelayOfZeroRunsOnTheNextFrameNotInTheCallingOne) {
  Recorder& t = Timer();  // frame 1 has run
  t.on["Update"] = [&] {
    t.Invoke("A", 0.0f);
    t.on.erase("Update");
  };
  EXPECT_EQ(RunQuarters(2), (Log{"A@3"}));  // scheduled in frame 2's Update

  t.Invoke("B", 0.0f);  // between frames
  EXPECT_EQ(RunQuarters(1), (Log{"B@4"}));
}

TEST_F(Invocations, ADelayRunsOnTheFirstFrameAtOrAfterItsGameTime) {
  Recorder& t = Timer();
  t.Invoke("A", 1.0f);
  EXPECT_TRUE(t.IsInvoking("A"));
  EXPECT_EQ(RunQuarters(8), (Log{"A@5"}));  // game time 1.0 is reached in frame 5
  EXPECT_FALSE(t.IsInvoking("A"));
}

TEST_F(Invocations, RepeatingRunsFirstAfterTheDelayThenEveryInterval) {
  Recorder& t = Timer();
  t.InvokeRepeating("A", 0.5f, 1.0f);
  EXPECT_EQ(RunQuarters(12), (Log{"A@3", "A@7", "A@11"}));
  EXPECT_TRUE(t.IsInvoking("A"));
}

TEST_F(Invocations, GameTimeDrivesThemSoAStoppedClockHoldsThem) {
  Recorder& t = Timer();
  t.Invoke("A", 0.5f);
  engine::Time::SetTimeScale(0.0f);
  EXPECT_EQ(RunQuarters(8), Log{});
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(RunQuarters(2), (Log{"A@11"}));
}

TEST_F(Invocations, CancelByNameStopsOnlyThatOperationAndCancelAllStopsEveryOne) {
  Recorder& t = Timer();
  t.InvokeRepeating("A", 0.25f, 0.25f);
  t.InvokeRepeating("B", 0.25f, 0.25f);
  EXPECT_EQ(RunQuarters(1), (Log{"A@2", "B@2"}));

  t.CancelInvoke("A");
  EXPECT_FALSE(t.IsInvoking("A"));
  EXPECT_TRUE(t.IsInvoking("B"));
  EXPECT_EQ(RunQuarters(1), (Log{"B@3"}));

  t.Invoke("C", 1.0f);
  t.CancelInvoke();
  EXPECT_FALSE(t.IsInvoking("B"));
  EXPECT_FALSE(t.IsInvoking("C"));
  EXPECT_EQ(RunQuarters(6), Log{});
  EXPECT_EQ(engine.GetInvocations().PendingCount(), 0u);
}

TEST_F(Invocations, DueEntriesRunInTheOrderTheyWereScheduled) {
  Recorder& t = Timer();
  t.Invoke("C", 0.0f);
  t.Invoke("A", 0.0f);
  t.Invoke("B", 0.0f);
  EXPECT_EQ(RunQuarters(1), (Log{"C@2", "A@2", "B@2"}));
}

TEST_F(Invocations, AnOperationMayCancelOrScheduleOthersDuringThePass) {
  Recorder& t = Timer();
  t.DefineOperation("A", [&] {
    Ran("A");
    t.CancelInvoke("B");  // due in this same pass: it must not run
    t.Invoke("C", 0.0f);  // new: waits for the next pass
  });
  t.Invoke("A", 0.0f);
  t.Invoke("B", 0.0f);
  EXPECT_EQ(RunQuarters(1), (Log{"A@2"}));
  EXPECT_EQ(RunQuarters(1), (Log{"C@3"}));
}

TEST_F(Invocations, ARepeatingOperationCanCancelItselfAndAOneShotCanChainItself) {
  Recorder& t = Timer();
  int runs = 0;
  t.DefineOperation("A", [&] {
    Ran("A");
    if (++runs == 2) t.CancelInvoke("A");
  });
  t.DefineOperation("B", [&] {
    Ran("B");
    if (runs < 2) t.Invoke("B", 0.0f);
  });
  t.InvokeRepeating("A", 0.0f, 0.25f);
  t.Invoke("B", 0.0f);
  EXPECT_EQ(RunQuarters(4), (Log{"A@2", "B@2", "A@3", "B@3"}));
}

TEST_F(Invocations, UnknownOperationsAreReportedNotRun) {
  Recorder& t = Timer();
  t.Invoke("Nope", 0.0f);
  EXPECT_FALSE(t.IsInvoking("Nope"));
  EXPECT_TRUE(engine.Log().Contains("no operation \"Nope\" on Timer"));
  EXPECT_EQ(engine.GetInvocations().PendingCount(), 0u);
}

TEST_F(Invocations, ADestroyedOwnerRunsNoMore) {
  Recorder& t = Timer();
  t.InvokeRepeating("A", 0.25f, 0.25f);
  EXPECT_EQ(RunQuarters(1), (Log{"A@2"}));
  GameObject::Destroy(t.gameObject());
  EXPECT_EQ(RunQuarters(1), (Log{"A@3"}));  // destroyed at the end of this frame
  EXPECT_EQ(RunQuarters(3), Log{});
  EXPECT_EQ(engine.GetInvocations().PendingCount(), 0u);
}

TEST_F(Invocations, AnOwnerThatNeverWokeStopsWhenDestroyed) {
  GameObject& pooled = Object("Pooled");
  pooled.SetActive(false);
  Recorder& t = Recorded("Figure", &pooled);
  t.DefineOperation("A", [this] { Ran("A"); });
  t.InvokeRepeating("A", 0.25f, 0.25f);
  EXPECT_EQ(RunQuarters(1), (Log{"A@1"}));  // invocations do not wait for activation
  GameObject::Destroy(pooled);
  RunQuarters(1);
  EXPECT_EQ(RunQuarters(3), Log{});
  EXPECT_EQ(engine.GetInvocations().PendingCount(), 0u);
}

// The first operations live in the behaviour itself and the rest in a list of their own; every
// one of them is found by its name, redefined in its place, and gone with its behaviour.
TEST_F(Invocations, OperationsPastTheInlineOnesAreFoundRedefinedAndGoWithTheirBehaviour) {
  Recorder& t = Recorded("Timer");
  const std::size_t count = engine::Behaviour::kInlineOperations + 3;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back("Op" + std::to_string(i));
  for (const std::string& name : names) t.DefineOperation(name, [this, name] { Ran(name); });
  const std::string& lastInline = names[engine::Behaviour::kInlineOperations - 1];
  const std::string& firstListed = names[engine::Behaviour::kInlineOperations];
  for (const std::string* name : {&lastInline, &firstListed})
    t.DefineOperation(*name, [this, name] { Ran(*name + "'"); });
  Frames(1, 0.0f);
  Heard();

  for (const std::string& name : names) {
    const bool redefined = name == lastInline || name == firstListed;
    ASSERT_TRUE(t.RunOperation(name)) << name;
    EXPECT_EQ(Heard(), (Log{name + (redefined ? "'" : "") + "@1"})) << name;
  }
  t.Invoke(names.back(), 0.0f);
  t.Invoke(firstListed, 0.0f);
  EXPECT_EQ(RunQuarters(1), (Log{names.back() + "@2", firstListed + "'@2"}));

  // A behaviour attached afresh to the same object knows only what it defines itself.
  GameObject& object = t.gameObject();
  object.DestroyComponent(t);
  Frames(1, 0.0f);
  Heard();
  Recorder& fresh = object.AddComponent<Recorder>(log, logFixedUpdate);
  fresh.DefineOperation(names.back(), [this] { Ran("fresh"); });
  EXPECT_FALSE(fresh.HasOperation(names.front()));
  EXPECT_FALSE(fresh.RunOperation(firstListed));
  ASSERT_TRUE(fresh.RunOperation(names.back()));
  EXPECT_EQ(Heard().back(), "fresh@3");
}

}  // namespace
