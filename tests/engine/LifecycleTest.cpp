// The order in which behaviours hear their hooks, and what happens to objects created,
// deactivated or destroyed in the middle of a pass.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Recorder.h"

namespace {

using engine::GameObject;
using engine_test::Log;
using engine_test::Recorder;

// Heard() hands over what was logged since it was last called and empties the log, so each
// expectation covers only the steps just before it. A bare Heard() discards the lines a test does
// not care about.
class Lifecycle : public engine_test::EngineTest {};

TEST_F(Lifecycle, HooksRunAwakeEnableStartUpdateLateUpdateThenDisableDestroy) {
  Recorder& a = Recorded("A");
  EXPECT_EQ(Heard(), (Log{"A.Awake", "A.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Start", "A.Update", "A.LateUpdate"}));
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Update", "A.LateUpdate"}));

  GameObject::Destroy(a.gameObject());
  // Destroy only marks the object. Nothing is heard until the next frame, which still gives it a
  // full Update and LateUpdate before it goes.
  EXPECT_EQ(Heard(), Log{});
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_TRUE(engine.GetWorld().Objects().empty());
  Frames(1);
  EXPECT_EQ(Heard(), Log{});
}

// Each hook is a pass over all behaviours: both Starts come before the first Update, and both
// Updates before the first LateUpdate. Awake and OnEnable are different, running one object at a
// time as it is created.
TEST_F(Lifecycle, BehavioursRunInTheOrderTheyWoke) {
  Recorded("A");
  Recorded("B");
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                          "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationReachesChildrenParentFirstAndReactivationDoesNotWakeAgain) {
  Recorder& parent = Recorded("P");
  Recorder& child = Recorded("C", &parent.gameObject());
  Frames(1);
  Heard();

  parent.gameObject().SetActive(false);
  // The hooks run inside SetActive itself, with no frame needed in between.
  EXPECT_EQ(Heard(), (Log{"P.OnDisable", "C.OnDisable"}));
  // The child's own flag is untouched by its parent; only the combined state goes off. That flag
  // decides whether the child comes back with the parent.
  EXPECT_TRUE(child.gameObject().ActiveSelf());
  EXPECT_FALSE(child.gameObject().ActiveInHierarchy());
  Frames(1);
  EXPECT_EQ(Heard(), Log{});

  child.gameObject().SetActive(false);  // already inactive in the hierarchy: nothing to hear
  parent.gameObject().SetActive(true);
  // The child was switched off by its own flag meanwhile, so the parent's return does not enable
  // it.
  EXPECT_EQ(Heard(), (Log{"P.OnEnable"}));
  child.gameObject().SetActive(true);
  EXPECT_EQ(Heard(), (Log{"C.OnEnable"}));
  Frames(1);
  // Both had their Start in the first frame, and being enabled again does not repeat it.
  EXPECT_EQ(Heard(), (Log{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDeactivates) {
  GameObject& shelf = Object("Shelf");
  shelf.SetActive(false);
  Recorder& coffin = Recorded("Coffin");
  Heard();
  // Reparenting changes the combined state just as SetActive does, and the hook is heard at once.
  // The coffin's own flag stays on, so taking it off the shelf is enough to enable it again.
  coffin.transform().SetParent(&shelf.transform());
  EXPECT_EQ(Heard(), (Log{"Coffin.OnDisable"}));
  coffin.transform().SetParent(nullptr);
  EXPECT_EQ(Heard(), (Log{"Coffin.OnEnable"}));
}

// Components keep their own copy of their object's ActiveInHierarchy: it must follow every way
// the object's state changes, and be up to date for every component before the first hears a
// hook (a hook may ask another component of the same object).
TEST_F(Lifecycle, ActiveAndEnabledFollowsTheHierarchyAtOnceForEveryComponent) {
  GameObject& shelf = Object("Shelf");
  Recorder& first = Recorded("Coffin");
  GameObject& coffin = first.gameObject();
  Recorder& second = coffin.AddComponent<Recorder>(log);
  std::vector<bool> askedInHooks;
  // Asked from inside the first component's hook, the second must already give the new answer. If
  // the engine updated and notified one component at a time, it would still give the old one here.
  first.on["OnDisable"] = [&] { askedInHooks.push_back(second.IsActiveAndEnabled()); };
  first.on["OnEnable"] = [&] { askedInHooks.push_back(second.IsActiveAndEnabled()); };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool active;
  };
  // The steps build on each other, and active is the state expected after each. Hiding the shelf
  // first changes nothing because the coffin is not on it yet. "Shown itself" stays false because
  // the shelf was hidden one step earlier.
  const Step steps[] = {
      {"shelf hidden", [&] { shelf.SetActive(false); }, true},
      {"under the hidden shelf", [&] { coffin.transform().SetParent(&shelf.transform()); }, false},
      {"shelf shown", [&] { shelf.SetActive(true); }, true},
      {"hidden itself", [&] { coffin.SetActive(false); }, false},
      {"shelf hidden too", [&] { shelf.SetActive(false); }, false},
      {"shown itself", [&] { coffin.SetActive(true); }, false},
      {"off the shelf", [&] { coffin.transform().SetParent(nullptr); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    askedInHooks.clear();
    step.act();
    EXPECT_EQ(first.IsActiveAndEnabled(), step.active);
    EXPECT_EQ(second.IsActiveAndEnabled(), step.active);
    // Steps that leave the coffin's state as it was call no hooks, so the list is then empty and
    // this checks nothing.
    for (bool asked : askedInHooks) EXPECT_EQ(asked, step.active);
  }
  first.on.clear();  // the hooks' log dies with this test, before the engine's teardown
  // One attached to an inactive object, and the same once the object shows.
  shelf.SetActive(false);
  Recorder& late = Object("Late", &shelf).AddComponent<Recorder>(log);
  EXPECT_FALSE(late.IsActiveAndEnabled());
  shelf.SetActive(true);
  EXPECT_TRUE(late.IsActiveAndEnabled());
  // Here the object is active, so only the component's own switch can make the answer false.
  late.SetEnabled(false);
  EXPECT_FALSE(late.IsActiveAndEnabled());
}

TEST_F(Lifecycle, ABehaviourOnAnInactiveObjectWakesWhenTheObjectFirstBecomesActive) {
  GameObject& pooled = Object("Pooled");
  pooled.SetActive(false);
  // Created below an inactive parent, the behaviour is attached but not woken: Awake waits until
  // the object is first active in the hierarchy, not merely until the next frame.
  Recorder& r = Recorded("Figure", &pooled);
  Frames(1);
  EXPECT_EQ(Heard(), Log{});
  EXPECT_FALSE(r.HasAwoken());

  pooled.SetActive(true);
  EXPECT_EQ(Heard(), (Log{"Figure.Awake", "Figure.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"Figure.Start", "Figure.Update", "Figure.LateUpdate"}));
}

// OnDisable and OnDestroy answer an earlier OnEnable and Awake. The figure had neither, so it
// leaves silently with its parent, though the world still has to let go of both objects.
TEST_F(Lifecycle, AComponentThatNeverWokeHearsNoDestroy) {
  GameObject& pooled = Object("Pooled");
  pooled.SetActive(false);
  Recorded("Figure", &pooled);
  GameObject::Destroy(pooled);
  Frames(2);
  EXPECT_EQ(Heard(), Log{});
  EXPECT_TRUE(engine.GetWorld().Objects().empty());
}

TEST_F(Lifecycle, StartWaitsWhileTheBehaviourIsDisabled) {
  Recorder& r = Recorded("A");
  // The behaviour has already woken and been enabled, so disabling it is heard; but no frame has
  // run yet, so its Start is still owed.
  r.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Heard(), (Log{"A.Awake", "A.OnEnable", "A.OnDisable"}));
  EXPECT_FALSE(r.Started());

  r.SetEnabled(true);
  EXPECT_EQ(Heard(), (Log{"A.OnEnable"}));
  Frames(1);
  // The owed Start comes in the first frame that finds it enabled, ahead of that frame's Update.
  EXPECT_EQ(Heard(), (Log{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, AnObjectCreatedDuringUpdateStartsOnTheNextFrame) {
  Recorder& spawner = Recorded("Spawner");
  Frames(1);
  Heard();
  spawner.on["Update"] = [&] {
    Recorded("Hearse");
    spawner.on.erase("Update");
  };
  Frames(1);
  // Creation runs Awake and OnEnable on the spot, in the middle of the spawner's Update. The
  // newcomer then gets neither the rest of this frame's Updates nor its LateUpdate, since it has
  // not started.
  EXPECT_EQ(Heard(),
            (Log{"Spawner.Update", "Hearse.Awake", "Hearse.OnEnable", "Spawner.LateUpdate"}));
  Frames(1);
  // Hearse.Start comes before Spawner.Update although the spawner is older, because the pass of
  // Starts finishes before the Updates begin.
  EXPECT_EQ(Heard(), (Log{"Hearse.Start", "Spawner.Update", "Hearse.Update", "Spawner.LateUpdate",
                          "Hearse.LateUpdate"}));
}

TEST_F(Lifecycle, AnObjectCreatedDuringStartStartsOnTheNextFrame) {
  Recorder& a = Recorded("A");
  // B wakes while the pass of Starts is running, but that pass does not pick it up: its Start is
  // left for the next frame.
  a.on["Start"] = [&] { Recorded("B"); };
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Awake", "A.OnEnable", "A.Start", "B.Awake", "B.OnEnable", "A.Update",
                          "A.LateUpdate"}));
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, AnObjectDeactivatedDuringUpdateMissesTheRestOfTheFrame) {
  Recorder& a = Recorded("A");
  Recorder& b = Recorded("B");
  Frames(1);
  Heard();
  // A woke first, so B has not had its Update yet when it is switched off, and it loses both
  // Update and LateUpdate.
  a.on["Update"] = [&] { b.gameObject().SetActive(false); };
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Update", "B.OnDisable", "A.LateUpdate"}));
}

TEST_F(Lifecycle, AnObjectDestroyedDuringUpdateFinishesTheFrameThenGoes) {
  Recorder& a = Recorded("A");
  Recorder& b = Recorded("B");
  Frames(1);
  Heard();
  // The hook may act only once: by the second frame b is gone, and the captured reference with it.
  a.on["Update"] = [&] {
    GameObject::Destroy(b.gameObject());
    a.on.erase("Update");
  };
  // The mark can be read while the object is still running, so other code can tell that it is
  // about to go.
  b.on["LateUpdate"] = [&] { EXPECT_TRUE(b.gameObject().DestroyPending()); };
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "B.OnDisable",
                          "B.OnDestroy"}));
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildren) {
  Recorder& parent = Recorded("P");
  Recorded("C", &parent.gameObject());
  Heard();
  GameObject::Destroy(parent.gameObject());
  Frames(1);
  // Destruction finishes one object before the next: P hears OnDisable and OnDestroy before C
  // hears anything. Destroy was called before the first frame, yet both still get their Start.
  EXPECT_EQ(Heard(),
            (Log{"P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate",
                 "P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
  EXPECT_TRUE(engine.GetWorld().Objects().empty());
}

TEST_F(Lifecycle, ObjectsDestroyedFromOnDestroyGoInTheSameFlush) {
  Recorder& manager = Recorded("Manager");
  Recorder& figure = Recorded("Figure");
  Frames(1);
  Heard();
  // The figure is marked while the destroys of this frame are already being carried out. The flush
  // has to take in such late additions, or the figure would live on into another frame.
  manager.on["OnDestroy"] = [&] { GameObject::Destroy(figure.gameObject()); };
  GameObject::Destroy(manager.gameObject());
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"Manager.Update", "Figure.Update", "Manager.LateUpdate",
                          "Figure.LateUpdate", "Manager.OnDisable", "Manager.OnDestroy",
                          "Figure.OnDisable", "Figure.OnDestroy"}));
  EXPECT_TRUE(engine.GetWorld().Objects().empty());
  Frames(1);
  EXPECT_EQ(Heard(), Log{});
}

TEST_F(Lifecycle, PersistentObjectsSurviveASceneLoadAndTheRestIsDestroyed) {
  Recorder& manager = Recorded("GameManager");
  Recorded("Child", &manager.gameObject());
  Recorded("Hearse");
  // Marking the root is enough: the child is kept with it.
  manager.gameObject().DontDestroyOnLoad();
  std::vector<std::string> loaded;
  // The loader fills the new scene. It is called after the old objects have gone, so Plot wakes
  // after Hearse is destroyed.
  engine.SetSceneLoader([&](const std::string& scene) {
    loaded.push_back(scene);
    Recorded("Plot");
  });
  Frames(1);
  Heard();

  // This loads at once, outside any frame, unlike LoadScene in the next test.
  engine.LoadSceneNow("two");
  EXPECT_EQ(Heard(), (Log{"Hearse.OnDisable", "Hearse.OnDestroy", "Plot.Awake", "Plot.OnEnable"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"two"}));
  EXPECT_EQ(engine.ActiveSceneName(), "two");
  EXPECT_NE(engine.GetWorld().Find("GameManager/Child"), nullptr);
  EXPECT_EQ(engine.GetWorld().Find("Hearse"), nullptr);
  Frames(1);
  // Only Plot has a Start to hear: the objects that were kept neither wake nor start again, and
  // they keep their earlier place in the order.
  EXPECT_EQ(Heard(), (Log{"Plot.Start", "GameManager.Update", "Child.Update", "Plot.Update",
                          "GameManager.LateUpdate", "Child.LateUpdate", "Plot.LateUpdate"}));
}

TEST_F(Lifecycle, ARequestedSceneLoadHappensAfterTheFramesDestroys) {
  Recorder& a = Recorded("A");
  engine.SetSceneLoader([&](const std::string&) { log.push_back("load"); });
  Frames(1);
  Heard();
  // LoadScene only notes the request. Loading right here would destroy A in the middle of its own
  // Update; instead the frame finishes, the old objects go, and then the loader runs.
  a.on["Update"] = [&] { engine.LoadScene("one"); };
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy", "load"}));
  EXPECT_EQ(engine.ActiveSceneName(), "one");
}

TEST(EngineTeardown, DestroysEveryObjectWhileTheEngineIsStillCurrent) {
  // Declared outside the engine's scope because the recorder still writes to it while the engine
  // is being destroyed.
  Log log;
  {
    engine::Engine engine{engine::EngineSetup{}};
    GameObject::Create("A").AddComponent<Recorder>(log).on["OnDestroy"] = [&] {
      EXPECT_TRUE(engine::Engine::HasCurrent());
    };
    engine.RunFrame(0.01f);
    // Drops the lines of creation and of the one frame, leaving only what the teardown adds.
    log.clear();
  }
  EXPECT_EQ(log, (Log{"A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(engine::Engine::HasCurrent());
}

}  // namespace
