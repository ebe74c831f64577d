// Destroying one component of an object that lives on (a figure's behaviour leaving its
// pooled object).
#include <gtest/gtest.h>

#include "engine/Recorder.h"

namespace {

using engine::GameObject;
using engine_test::Log;
using engine_test::Recorder;

class DestroyComponent : public engine_test::EngineTest {};

TEST_F(DestroyComponent, ABehaviourDestroyedInItsOwnUpdateHearsDisableAndDestroyAndStopsAtOnce) {
  Recorder& a = Recorded("A");
  // A second recorder on the same object, so both write under the name A and only order and count
  // tell them apart.
  Recorder& b = a.gameObject().AddComponent<Recorder>(log, false);
  Frames(1);
  // Drops the start-up calls, so the next reading covers one frame only.
  Heard();
  // The component is destroyed while its own callback is still running.
  a.on["Update"] = [&a] { a.gameObject().DestroyComponent(a); };
  Frames(1);
  // The first three entries are a's, the last two b's. There is a single LateUpdate because a is
  // gone by then.
  EXPECT_EQ(Heard(), (Log{"A.Update", "A.OnDisable", "A.OnDestroy", "A.Update", "A.LateUpdate"}));
  EXPECT_EQ(b.gameObject().GetComponent<Recorder>(), &b);
  ASSERT_EQ(b.gameObject().Components().size(), 1u);
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"A.Update", "A.LateUpdate"}));  // only b is left
}

TEST_F(DestroyComponent, AFreshComponentCanTakeItsPlaceInTheSameFrame) {
  GameObject& o = Object("Figure");
  Recorder& first = o.AddComponent<Recorder>(log, false);
  Frames(1);
  o.DestroyComponent(first);
  Recorder& second = o.AddComponent<Recorder>(log, false);
  EXPECT_EQ(o.GetComponent<Recorder>(), &second);
  // Clears what the first recorder left, so that only the second is heard.
  Heard();
  Frames(1);
  EXPECT_EQ(Heard(), (Log{"Figure.Start", "Figure.Update", "Figure.LateUpdate"}));
}

TEST_F(DestroyComponent, AComponentOfAnotherObjectIsLeftAlone) {
  GameObject& o = Object("A");
  GameObject& other = Object("B");
  Recorder& r = other.AddComponent<Recorder>(log, false);
  // Asked of the wrong owner, the call must change nothing.
  o.DestroyComponent(r);
  EXPECT_EQ(other.GetComponent<Recorder>(), &r);
}

TEST_F(DestroyComponent, LookupsFollowEveryAttachAndDestroyWhateverTypeWasAskedBefore) {
  GameObject& o = Object("Figure");
  // Asking before anything is attached matters: a remembered "none" would be out of date after the
  // attach. The base type is asked for too, since it must find the derived component.
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.GetComponent<engine::Behaviour>(), nullptr);
  Recorder& r = o.AddComponent<Recorder>(log, false);
  EXPECT_EQ(o.GetComponent<Recorder>(), &r);
  EXPECT_EQ(o.GetComponent<engine::Behaviour>(), &r);
  o.DestroyComponent(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.GetComponent<engine::Behaviour>(), nullptr);
}

}  // namespace
