// The behaviours that hear an object's trigger events are remembered between steps; whatever
// changes the object's components or their state, the next event reaches exactly the active
// and enabled behaviours there are then, in component order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace {

using namespace physics_test;
using Lines = std::vector<std::string>;

// Writes "<name> <hook>" for every trigger hook it hears; onHear runs after the line.
class Ear : public Behaviour {
 public:
  Ear(Lines& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::function<void()> onHear;

 protected:
  void OnTriggerEnter(Collider&) override { Hear("enter"); }
  void OnTriggerStay(Collider&) override { Hear("stay"); }
  void OnTriggerExit(Collider&) override { Hear("exit"); }

 private:
  void Hear(const char* hook) {
    log_.push_back(name_ + " " + hook);
    if (onHear) onHear();
  }
  Lines& log_;
  std::string name_;
};

// Hears nothing: it declines every trigger hook at its first call.
class Deaf : public Behaviour {};

TEST(PhysicsListeners, TheNextEventReachesTheBehavioursAsTheyNowStand) {
  struct Case {
    const char* name;
    std::function<void(GameObject& volume, Lines& log)> change;
    Lines heard;  // at the step after the change
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](GameObject&, Lines&) {}, {"A stay", "B stay"}},
      {"a behaviour is attached",
       [](GameObject& v, Lines& log) { v.AddComponent<Ear>(log, "C"); },
       {"A stay", "B stay", "C stay"}},
      {"more behaviours are attached than are remembered",
       [](GameObject& v, Lines& log) {
         for (const char* name : {"C", "D", "E", "F"}) v.AddComponent<Ear>(log, name);
       },
       {"A stay", "B stay", "C stay", "D stay", "E stay", "F stay"}},
      {"a behaviour is destroyed",
       [](GameObject& v, Lines&) { v.DestroyComponent(*v.GetComponent<Ear>()); },
       {"B stay"}},
      {"a behaviour is disabled",
       [](GameObject& v, Lines&) { v.GetComponent<Ear>()->SetEnabled(false); },
       {"B stay"}},
      {"a behaviour is disabled and enabled again",
       [](GameObject& v, Lines&) {
         v.GetComponent<Ear>()->SetEnabled(false);
         v.GetComponent<Ear>()->SetEnabled(true);
       },
       {"A stay", "B stay"}},
      {"one is destroyed and another attached in its place",
       [](GameObject& v, Lines& log) {
         v.DestroyComponent(*v.GetComponent<Ear>());
         v.AddComponent<Ear>(log, "D");
       },
       {"B stay", "D stay"}},
      {"a stay attaches a behaviour, which hears that same stay",
       [](GameObject& v, Lines& log) {
         Ear& a = *v.GetComponent<Ear>();
         a.onHear = [&v, &log, &a] {
           GameObject& object = v;
           Lines& lines = log;
           a.onHear = nullptr;  // this closure is gone from here on
           object.AddComponent<Ear>(lines, "E");
         };
       },
       {"A stay", "B stay", "E stay"}},
      {"a stay destroys the behaviour after it, which does not hear it",
       [](GameObject& v, Lines&) {
         Ear& a = *v.GetComponent<Ear>();
         a.onHear = [&v, &a] {
           GameObject& object = v;
           a.onHear = nullptr;                                // this closure is gone from here on
           object.DestroyComponent(*object.Components()[3]);  // B, after A and the deaf one
         };
       },
       {"A stay"}},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    Lines log;
    auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    scene.Sphere("Ball", {0, 0, 0}, 0.5f);
    GameObject& v = volume.gameObject();
    v.AddComponent<Ear>(log, "A");
    v.AddComponent<Deaf>();
    v.AddComponent<Ear>(log, "B");
    scene.Frames(2);
    c.change(v, log);
    log.clear();
    scene.Frame();
    EXPECT_EQ(log, c.heard) << c.name;
  }
}

TEST(PhysicsListeners, AnObjectThatHeardNothingHearsABehaviourAttachedLater) {
  PhysicsScene scene;
  Lines log;
  auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  scene.Sphere("Ball", {0, 0, 0}, 0.5f);
  volume.gameObject().AddComponent<Deaf>();
  scene.Frames(3);
  volume.gameObject().AddComponent<Ear>(log, "Late");
  scene.Frame();
  EXPECT_EQ(log, Lines{"Late stay"});
}

// Takes only the trigger hooks it is told to; declines the others at their first call.
class Picky : public Behaviour {
 public:
  Picky(Lines& log, bool enter, bool stay, bool exit)
      : log_(log), enter_(enter), stay_(stay), exit_(exit) {}

 protected:
  void OnTriggerEnter(Collider& other) override {
    if (!enter_) return Behaviour::OnTriggerEnter(other);
    log_.push_back("enter");
  }
  void OnTriggerStay(Collider& other) override {
    if (!stay_) return Behaviour::OnTriggerStay(other);
    log_.push_back("stay");
  }
  void OnTriggerExit(Collider& other) override {
    if (!exit_) return Behaviour::OnTriggerExit(other);
    log_.push_back("exit");
  }

 private:
  Lines& log_;
  bool enter_, stay_, exit_;
};

// A behaviour that declines some hooks still hears the others, however many events of the
// declined ones went by, and whatever other objects' components do meanwhile.
TEST(PhysicsListeners, DecliningOneHookLeavesTheOthersHeard) {
  struct Case {
    const char* name;
    bool enter, stay, exit;
    Lines heard;  // over an enter, three stays and an exit
  };
  const std::vector<Case> cases = {
      {"all three", true, true, true, {"enter", "stay", "stay", "stay", "exit"}},
      {"enter and exit", true, false, true, {"enter", "exit"}},
      {"only exit", false, false, true, {"exit"}},
      {"only stay", false, true, false, {"stay", "stay", "stay"}},
      {"only enter", true, false, false, {"enter"}},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    Lines log;
    auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    auto& ball = scene.Sphere("Ball", {0, 0, 0}, 0.5f);
    volume.gameObject().AddComponent<Picky>(log, c.enter, c.stay, c.exit);
    scene.Frames(2);
    scene.Object("Elsewhere", {50, 0, 0}).AddComponent<Deaf>();  // another object's list changes
    scene.Frames(2);
    ball.transform().SetPosition({10, 0, 0});
    scene.Frame();
    EXPECT_EQ(log, c.heard) << c.name;
  }
}

// The volume (the older collider) hears a stay first; its callback gives the ball, which had
// nothing that listens, a behaviour: the ball hears that same stay.
TEST(PhysicsListeners, ABehaviourGivenToTheOtherSideHearsTheSameEvent) {
  PhysicsScene scene;
  Lines log;
  auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto& ball = scene.Sphere("Ball", {0, 0, 0}, 0.5f);
  ball.gameObject().AddComponent<Deaf>();
  Ear& ear = volume.gameObject().AddComponent<Ear>(log, "Volume");
  scene.Frames(3);
  ear.onHear = [&ear, &ball, &log] {
    Lines& lines = log;
    GameObject& object = ball.gameObject();
    ear.onHear = nullptr;  // this closure is gone from here on
    object.AddComponent<Ear>(lines, "Ball");
  };
  log.clear();
  scene.Frames(2);
  EXPECT_EQ(log, (Lines{"Volume stay", "Ball stay", "Volume stay", "Ball stay"}));
}

}  // namespace
