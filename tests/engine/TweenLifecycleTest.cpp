// When tweens run, complete and die: frames, time scale, kills, callbacks, handles, targets.
#include <string>
#include <vector>

#include "TweenTestWorld.h"
#include "platform/engine/Behaviour.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vector3;

using TweenLifecycle = TweenTestWorld;

// Callers can chain OnComplete after the call that makes the tween, so a zero length must not
// finish inside that call: the callback would not be attached yet.
TEST_F(TweenLifecycle, ZeroLengthTweensCompleteOnTheNextFrameNeverInTheCall) {
  auto& box = Object();
  std::vector<std::string> done;
  tweens.Move(box.transform(), {5, 0, 0}, 0.0f).OnComplete([&] { done.push_back("move"); });
  tweens.Delay(0.0f, [&] { done.push_back("delay"); });
  // A negative length behaves like zero: it is due on the next frame.
  tweens.Delay(-1.0f, [&] { done.push_back("negative"); });

  EXPECT_TRUE(done.empty());
  EXPECT_EQ(box.transform().Position(), Vector3::Zero());

  Frame();
  EXPECT_EQ(done, (std::vector<std::string>{"move", "delay", "negative"}));
  EXPECT_EQ(box.transform().Position(), (Vector3{5, 0, 0}));
}

TEST_F(TweenLifecycle, CompletesInTheUpdateThatReachesItsDuration) {
  int fired = 0;
  // Two frames of 0.25 s add up to exactly 0.5, so reaching the duration is enough and no third
  // frame is needed. The extra frames afterwards show that the callback does not repeat.
  tweens.Delay(0.5f, [&] { ++fired; });
  Frame();
  EXPECT_EQ(fired, 0);
  Frame();  // elapsed 0.5 >= 0.5
  EXPECT_EQ(fired, 1);
  Frames(3);
  EXPECT_EQ(fired, 1);
}

// Started from a behaviour's frame update, which runs before the tween update of the same
// frame.
class StartsAMove : public engine::Behaviour {
 public:
  void Update() override {
    // Update runs again in later frames. Without this flag each of them would start another move
    // to the same end.
    if (started) return;
    started = true;
    engine::Engine::Current().Tweens().Move(transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  }
  bool started = false;
};

TEST_F(TweenLifecycle, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
  auto& box = Object();
  box.AddComponent<StartsAMove>();
  Frame();  // Start, then Update makes the tween; this frame's tween pass leaves it alone
  EXPECT_EQ(box.transform().Position(), Vector3::Zero());
  Frame();
  // One linear frame covers 0.25 of the way to 4, which is 1. If the tween had also run in the
  // frame that made it, x would be 2.
  ExpectNear(box.transform().Position(), {1, 0, 0});
}

TEST_F(TweenLifecycle, TweenMadeInACallbackWaitsForTheNextFrame) {
  std::vector<int> order;
  tweens.Delay(0.0f, [&] {
    order.push_back(1);
    // The inner delay is due at once, but it joins the list while the list is being updated.
    // Running it in the same pass would let a callback that restarts itself loop forever within
    // one frame.
    tweens.Delay(0.0f, [&] { order.push_back(2); });
  });
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1}));
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenLifecycle, TweensDueInOneFrameRunInCreationOrder) {
  std::vector<int> order;
  // All three lengths fit within one 0.25 s frame. The order follows creation, not the due time,
  // which would have given 2, 3, 1.
  tweens.Delay(0.2f, [&] { order.push_back(1); });
  tweens.Delay(0.0f, [&] { order.push_back(2); });
  tweens.Delay(0.1f, [&] { order.push_back(3); });
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// One row of the time scale table. An unscaled tween advances by the real frame length, a scaled
// one by that length times timeScale: at half speed a frame counts 0.125 s, so 1 s takes 8 frames.
struct TimeCase {
  const char* name;
  float timeScale;
  bool ignoreTimeScale;
  int framesToFinish;  // of 0.25 s, for a 1 s tween
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TweenTime : public TweenTestWorld, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TweenTime, ScaledTweensFollowTheTimeScaleUnscaledOnesIgnoreIt) {
  const TimeCase& c = GetParam();
  engine.GetTime().SetTimeScale(c.timeScale);
  int fired = 0;
  tweens.Delay(1.0f, [&] { ++fired; }).SetIgnoreTimeScale(c.ignoreTimeScale);
  // Stops one frame short, so the test fails both for a tween that is early and for one that is
  // late.
  Frames(c.framesToFinish - 1);
  EXPECT_EQ(fired, 0);
  Frame();
  EXPECT_EQ(fired, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenTime,
                         ::testing::Values(TimeCase{"Normal", 1.0f, false, 4},
                                           TimeCase{"HalfSpeed", 0.5f, false, 8},
                                           TimeCase{"DoubleSpeed", 2.0f, false, 2},
                                           TimeCase{"UnscaledAtHalfSpeed", 0.5f, true, 4},
                                           TimeCase{"UnscaledWhenPaused", 0.0f, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLifecycle, PausedGameTimeHoldsScaledTweens) {
  engine.GetTime().SetTimeScale(0.0f);
  int fired = 0;
  tweens.Delay(0.1f, [&] { ++fired; });
  Frames(20);
  EXPECT_EQ(fired, 0);
  // The delay is held, not dropped: it still counts as active after 5 s of real frames.
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

// One way of killing, with the state expected right after it. After one linear frame of four the
// box is at x = 1. A plain kill leaves it there with no completions, while a completing kill puts
// it at 4 and runs both callbacks.
struct KillCase {
  const char* name;
  bool complete;
  Vector3 expectedPosition;
  int expectedCompletions;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillByTarget : public TweenTestWorld, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillByTarget, StopsTheObjectsTweensAndLeavesOthers) {
  const KillCase& c = GetParam();
  auto& box = Object("Box");
  auto& other = Object("Other");
  int completions = 0, updates = 0;
  tweens.Move(box.transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  // A value tween has no object of its own. SetTarget ties it to the box, so KillTarget finds it
  // along with the move and returns 2.
  tweens.FloatValue(0, 1, 1.0f, nullptr).SetTarget(&box).OnComplete([&] { ++completions; });
  tweens.Move(other.transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  tweens.FloatValue(0, 1, 1.0f, nullptr).OnUpdate([&] { ++updates; });  // bound to nothing
  Frame();

  EXPECT_EQ(tweens.KillTarget(box, c.complete), 2);
  EXPECT_EQ(box.transform().Position(), c.expectedPosition);
  EXPECT_EQ(completions, c.expectedCompletions);
  // Four more frames would finish anything still running, so an unchanged position and count show
  // that the killed tweens are really gone.
  Frames(4);
  EXPECT_EQ(box.transform().Position(), c.expectedPosition);
  EXPECT_EQ(completions, c.expectedCompletions);
  EXPECT_EQ(other.transform().Position(), (Vector3{4, 0, 0}));
  // The unbound tween updates once before the kill and three times after it, reaching its 1 s end.
  // The fifth frame adds nothing.
  EXPECT_EQ(updates, 4);
}

INSTANTIATE_TEST_SUITE_P(Modes, KillByTarget,
                         ::testing::Values(KillCase{"WithoutCompleting", false, {1, 0, 0}, 0},
                                           KillCase{"Completing", true, {4, 0, 0}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLifecycle, KillingWithCompletionBeforeTheFirstUpdateStillLandsOnTheEnd) {
  auto& box = Object();
  box.transform().SetPosition({1, 1, 1});
  int completions = 0;
  // No frame runs before the kill, so the tween has not yet read its start position. Completing it
  // must still write the end value and run the callback inside Kill.
  auto t = tweens.Move(box.transform(), {2, 2, 2}, 1.0f).OnComplete([&] { ++completions; });
  t.Kill(true);
  EXPECT_EQ(box.transform().Position(), (Vector3{2, 2, 2}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifecycle, TweenKilledByAnEarlierCallbackNeverFires) {
  std::vector<std::string> fired;
  // Declared before the first delay so that its callback can capture the handle by reference. The
  // handle is filled in below, before a frame runs the callback.
  Tween later;
  tweens.Delay(0.0f, [&] {
    fired.push_back("first");
    // Both delays are due in this same frame, so the update must notice that a tween later in its
    // pass has died meanwhile.
    later.Kill();
  });
  later = tweens.Delay(0.0f, [&] { fired.push_back("later"); });
  Frames(3);
  EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
}

TEST_F(TweenLifecycle, TweenKillingItselfInItsUpdateDoesNotComplete) {
  int updates = 0, completions = 0;
  Tween self;
  // With zero length the first update is also the one that would complete the tween. The kill
  // inside OnUpdate comes between the two steps, so the tween has to be checked again before its
  // completion runs.
  self = tweens.FloatValue(0, 1, 0.0f, nullptr)
             .OnUpdate([&] {
               ++updates;
               self.Kill();
             })
             .OnComplete([&] { ++completions; });
  Frames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifecycle, KillAllInACallbackStopsTheRestOfTheFrame) {
  std::vector<int> fired;
  tweens.Delay(0.0f, [&] {
    fired.push_back(1);
    tweens.KillAll();
    // KillAll covers the tweens that exist when it is called. This one is made afterwards, so it
    // survives and fires in the next frame, while the second outer delay never does.
    tweens.Delay(0.0f, [&] { fired.push_back(3); });  // made after the kill: lives
  });
  tweens.Delay(0.0f, [&] { fired.push_back(2); });
  Frames(3);
  EXPECT_EQ(fired, (std::vector<int>{1, 3}));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The completion callback runs in the middle of KillTarget's walk and kills a tween the walk has
// not reached yet.
TEST_F(TweenLifecycle, KillByTargetWithCompletionMayKillTheNextTween) {
  auto& box = Object();
  std::vector<int> fired;
  Tween second;
  tweens.Move(box.transform(), {1, 0, 0}, 1.0f).OnComplete([&] {
    fired.push_back(1);
    second.Kill();
  });
  second = tweens.Move(box.transform(), {2, 0, 0}, 1.0f).OnComplete([&] { fired.push_back(2); });
  // The second move was killed by the first one's callback, so it is not counted, does not
  // complete, and does not write its end. The box stays at x = 1 instead of 2.
  EXPECT_EQ(tweens.KillTarget(box, true), 1);
  EXPECT_EQ(fired, (std::vector<int>{1}));
  EXPECT_EQ(box.transform().Position(), (Vector3{1, 0, 0}));
}

// A finished tween's record is used again for a new one, so a handle must tell its own tween from
// a later one in the same record.
TEST_F(TweenLifecycle, StaleHandleToARecycledTweenIsHarmless) {
  int oldFired = 0, newFired = 0;
  Tween old = tweens.Delay(0.0f, [&] { ++oldFired; });
  Frame();
  const std::size_t pool = tweens.PoolSize();
  Tween fresh = tweens.Delay(0.5f, [&] { ++newFired; });
  ASSERT_EQ(tweens.PoolSize(), pool);  // the finished record was reused

  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_NE(old, fresh);
  // Calls through the old handle must do nothing. If they reached the reused record, they would
  // change the new tween, and the kill would end it early.
  old.SetIgnoreTimeScale().SetEase(Ease::Linear).OnComplete([&] { ++oldFired; });
  old.Kill(true);
  EXPECT_TRUE(fresh.IsActive());

  Frames(2);
  EXPECT_EQ(oldFired, 1);
  EXPECT_EQ(newFired, 1);
  // A handle that was never assigned must accept the same calls as a stale one.
  Tween none;
  EXPECT_FALSE(none.IsActive());
  none.Kill(true);
}

TEST_F(TweenLifecycle, TweensOfADestroyedObjectStopWithoutTouchingIt) {
  auto& parent = Object("Parent");
  auto& child = Object("Child", &parent.transform());
  int completions = 0;
  tweens.Move(parent.transform(), {9, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  tweens.Scale(child.transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
  // The three tweens cover the ways of being bound: to the destroyed object, to its child, and
  // through SetTarget without a transform.
  tweens.FloatValue(0, 1, 1.0f, nullptr).SetTarget(&child).OnComplete([&] { ++completions; });
  Frame();

  GameObject::Destroy(parent);  // with its child, at the end of the frame
  // Eight frames are 2 s, past the 1 s length of the tweens, so a survivor would have completed
  // and been counted.
  Frames(8);                    // would touch freed memory under the sanitizers if alive

  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Starts one last tween on its own object as the object goes.
class WavesGoodbye : public engine::Behaviour {
 protected:
  // At this point the object is on its way out but its transform is still in use, so a clean-up of
  // its tweens done before OnDestroy would miss this one.
  void OnDestroy() override { engine::Engine::Current().Tweens().Scale(transform(), 0.0f, 0.5f); }
};

TEST_F(TweenLifecycle, TweenStartedWhileTheObjectIsDestroyedDiesWithIt) {
  auto& box = Object();
  box.AddComponent<WavesGoodbye>();
  GameObject::Destroy(box);
  Frame();
  EXPECT_EQ(tweens.ActiveCount(), 0);
  // These frames last 0.75 s, longer than the 0.5 s tween, so a survivor would have time to write
  // to the destroyed transform.
  Frames(3);
}

TEST_F(TweenLifecycle, SceneSwitchKillsEveryPendingDelay) {
  int fired = 0;
  // The delay is bound to no object, so destroying the old scene's objects would not be enough to
  // stop it.
  tweens.Delay(0.0f, [&] { ++fired; });
  engine.LoadSceneNow("Other");
  Frames(2);
  EXPECT_EQ(fired, 0);
}

TEST_F(TweenLifecycle, WarmPoolIsReusedRatherThanGrown) {
  auto& box = Object();
  // Each round makes 300 tweens and finishes them in one frame. The pool therefore stays at 300
  // although 900 are made in total.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 300; ++i) tweens.Move(box.transform(), {1, 0, 0}, 0.0f);
    Frame();
  }
  EXPECT_EQ(tweens.PoolSize(), 300u);
}

TEST_F(TweenLifecycle, ChainedTweensReuseRecordsWithinTheFrame) {
  // Each tween starts its successor when it completes, every frame.
  struct Chain {
    engine::TweenEngine* tweens;
    int links = 0;
    void Next() {
      ++links;
      tweens->Delay(0.0f, [this] { Next(); });
    }
  };
  std::vector<Chain> chains(100, Chain{&tweens});
  // The callbacks capture the address of their chain, so the vector is filled completely before
  // the first call and must not grow later. This call makes link 1, and ten frames add one each,
  // giving 11.
  for (Chain& c : chains) c.Next();
  Frames(10);
  EXPECT_EQ(chains.front().links, 11);
  // Each chain has one pending delay after the frame. While a completion runs, its own record is
  // still taken, so its successor needs one spare: 100 + 1 records at most.
  EXPECT_EQ(tweens.ActiveCount(), 100);
  // A record is free again once its completion has returned, so the next chain reuses it.
  EXPECT_LE(tweens.PoolSize(), 101u);
}

TEST_F(TweenLifecycle, CallbackKeepsItsCapturesWhileItMakesNewTweens) {
  for (int i = 0; i < 10; ++i) tweens.Delay(0.0f, [] {});
  Frame();  // ten free records to hand out
  // At 34 characters the text is too long for the usual small-string buffers, so it lives on the
  // heap and a capture destroyed too early is likely to show.
  const std::string label = "a coffin on the second belt column";
  std::string seen;
  tweens.Delay(0.0f, [this, &seen, label] {
    // Fifty new tweens outnumber the free records, so the pool grows while this callback is
    // running. The label is read only afterwards, so its capture must not be moved away or
    // destroyed by that growth.
    for (int i = 0; i < 50; ++i) tweens.Delay(0.0f, [] {});
    seen = label;
  });
  Frame();
  EXPECT_EQ(seen, label);
}

}  // namespace
