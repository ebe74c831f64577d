/*
 * Checks the shared event bus by registering listener methods, triggering keys and comparing what
 * was heard. Listeners append integers to a vector, so one comparison covers both the number and
 * the order of calls. The bus is a single instance that outlives a test, so the fixture empties it
 * around each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/EventManager.h"
#include "core/NotSaveData.h"
#include "platform/engine/Engine.h"

namespace {

// Methods without a payload leave negative marks and OnIdentity leaves the receiveID, so a test
// using non-negative IDs can tell from the vector which method ran.
struct Listener {
  std::vector<int> heard;
  void OnPlain() { heard.push_back(-1); }
  void OnOther() { heard.push_back(-2); }
  void OnIdentity(NotSaveData::EventIdentity id) { heard.push_back(id.receiveID); }
};

using Identity = NotSaveData::EventIdentity;

class EventBus : public ::testing::Test {
 protected:
  void SetUp() override { bus.Clear(); }
  // The registered actions are made from the addresses of a and b, which die with the fixture, so
  // none may stay on the bus.
  void TearDown() override { bus.Clear(); }
  EventManager& bus = EventManager::Instance();
  Listener a, b;
};

TEST_F(EventBus, TriggerCallsEveryActionInRegistrationOrder) {
  bus.AddEventListener(EventType::BURY, EventAction<>::Of(&a, &Listener::OnPlain));
  bus.AddEventListener(EventType::BURY, EventAction<>::Of(&a, &Listener::OnOther));
  bus.EventTrigger(EventType::BURY);
  EXPECT_EQ(a.heard, (std::vector<int>{-1, -2}));
}

TEST_F(EventBus, RegisteringTwiceAndRemovingOnceLeavesOne) {
  bus.AddEventListener(EventType::BURY, EventAction<>::Of(&a, &Listener::OnPlain));
  bus.AddEventListener(EventType::BURY, EventAction<>::Of(&a, &Listener::OnPlain));
  bus.AddEventListener(EventType::BURY, EventAction<>::Of(&b, &Listener::OnPlain));
  // A separately made action with the same receiver and method is equal.
  bus.RemoveEventListener(EventType::BURY, EventAction<>::Of(&a, &Listener::OnPlain));
  bus.EventTrigger(EventType::BURY);
  EXPECT_EQ(a.heard.size(), 1u);
  EXPECT_EQ(b.heard.size(), 1u);
}

TEST_F(EventBus, NothingIsCalledAfterTheLastListenerLeaves) {
  bus.AddEventListener(EventType::WORSHIP, EventAction<>::Of(&a, &Listener::OnPlain));
  bus.RemoveEventListener(EventType::WORSHIP, EventAction<>::Of(&a, &Listener::OnPlain));
  bus.EventTrigger(EventType::WORSHIP);
  EXPECT_TRUE(a.heard.empty());
  EXPECT_EQ(bus.eventDic.count(EventType::WORSHIP), 1u);  // the entry stays, empty
  // Keys nobody registered are ignored.
  bus.EventTrigger(EventType::HEARSEEND);
  bus.RemoveEventListener(EventType::HEARSEEND, EventAction<>::Of(&a, &Listener::OnPlain));
}

TEST_F(EventBus, PayloadsReachTheirListeners) {
  bus.AddEventListener<Identity>(EventType::BUYCEMETERY,
                                 EventAction<Identity>::Of(&a, &Listener::OnIdentity));
  // The expected 7 is the second constructor argument, which shows that receiveID, not the 3, was
  // recorded.
  bus.EventTrigger(EventType::BUYCEMETERY, Identity(3, 7));
  EXPECT_EQ(a.heard, (std::vector<int>{7}));
}

TEST_F(EventBus, AnActionOfTheOtherKindIsLoggedAndIgnored) {
  engine::Engine engine({});
  bus.AddEventListener(EventType::BUYCEMETERY, EventAction<>::Of(&a, &Listener::OnPlain));
  bus.AddEventListener<Identity>(EventType::BUYCEMETERY,
                                 EventAction<Identity>::Of(&b, &Listener::OnIdentity));
  // The first registration made this a key without payload. The Identity registration and this
  // Identity trigger both mismatch it, giving the two log lines expected below; the plain trigger
  // still reaches a.
  bus.EventTrigger(EventType::BUYCEMETERY, Identity(1, 2));
  bus.EventTrigger(EventType::BUYCEMETERY);
  EXPECT_EQ(a.heard, (std::vector<int>{-1}));
  EXPECT_TRUE(b.heard.empty());
  EXPECT_EQ(engine.Log().TotalWritten(), 2u);
}

}  // namespace
