/*
 * Exercises the event tracker together with the SQLite outbox behind it: events go in through
 * SendEvent, and what reached the file is read back over a second, read-only connection. The
 * fixture opens the settings store first, then an outbox on the same directory, and hands the
 * tracker a raw pointer to that outbox. Log lines and response codes are collected in vectors, so
 * a test can compare what the tracker reported with what was stored. The OutboxFile tests do
 * without the fixture and open the outbox directly on a missing file, a garbage file and a
 * database without its table.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/SqliteEventOutbox.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/OutboxEventTracker.h"
#include "support/TempDir.h"

namespace {

using backend::SqliteEventOutbox;
using Mode = backend::SqliteEventOutbox::Mode;

// The clock starts at a known second, so the stored local times can be compared as exact strings.
engine::EngineSetup FixedClock() {
  engine::EngineSetup setup;
  setup.clock = engine::MakeFixedStartClock({2026, 5, 1, 10, 0, 0});
  return setup;
}

class Outbox : public ::testing::Test {
 protected:
  Outbox() {
    std::string error;
    store = backend::SqliteSettingsStore::Open(dir.Path() / "data").store;  // makes settings.db
    outbox = SqliteEventOutbox::Open(dir.Path() / "data", Mode::ReadWrite, error);
    // ASSERT_NE returns from the function with a value, which a constructor does not allow. After
    // a failed open the tracker is therefore still built, on a null outbox.
    EXPECT_NE(outbox, nullptr) << error;
    tracker = std::make_unique<sdk::OutboxEventTracker>(outbox.get());
    tracker->SetLogSink([this](const std::string& line) { log.push_back(line); });
    tracker->SetDebugLog(false);  // as the ad manager sets it up
    tracker->SetResponseHandler([this](const engine::EventResponse& r) {
      responses.push_back(r.eventName + " " + std::to_string(r.statusCode));
    });
  }
  // Reads through a fresh connection on each call, so it sees what was committed to the file and
  // not what the tracker still holds in memory. If the open fails, the failure is recorded and the
  // list comes back empty.
  std::vector<sdk::OutboxEvent> Stored() {
    std::string error;
    auto reader = SqliteEventOutbox::Open(dir.Path() / "data", Mode::ReadOnly, error);
    std::vector<sdk::OutboxEvent> events;
    EXPECT_NE(reader, nullptr) << error;
    if (reader) {
      EXPECT_TRUE(reader->ReadAll(events, error)) << error;
    }
    return events;
  }
  static std::vector<std::string> Names(const std::vector<sdk::OutboxEvent>& events) {
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }

  // Members are destroyed in reverse order, so the tracker goes before the outbox it points to,
  // and the directory outlives both database connections.
  testing_support::TempDir dir;
  std::unique_ptr<backend::SqliteSettingsStore> store;
  std::unique_ptr<SqliteEventOutbox> outbox;
  std::unique_ptr<sdk::OutboxEventTracker> tracker;
  std::vector<std::string> log;
  std::vector<std::string> responses;
};

TEST_F(Outbox, EverySentEventIsStoredInOrderWithItsMapAndTime) {
  // The tracker is not handed this engine, yet the stored times below follow its clock and frames.
  // The other tests that send events create no engine.
  engine::Engine engine(FixedClock());
  tracker->SendEvent("start_tutorial", {{"", ""}});
  for (int i = 0; i < 90; ++i) engine.RunFrame(1.0f / 60.0f);
  tracker->SendEvent(
      "coin_gain",
      {{"level_mission", "Bury 3"}, {"coin_gain_value", "30"}, {"coin_gain_source", "income"}});
  EXPECT_EQ(responses, (std::vector<std::string>{"start_tutorial 200", "coin_gain 200"}));

  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].values, (engine::EventValues{{"", ""}}));
  EXPECT_EQ(stored[0].localTime, "2026-05-01 10:00:00");
  EXPECT_EQ(stored[0].gameTime, 0.0);
  EXPECT_EQ(stored[1].name, "coin_gain");
  EXPECT_EQ(stored[1].values, (engine::EventValues{{"level_mission", "Bury 3"},
                                                   {"coin_gain_value", "30"},
                                                   {"coin_gain_source", "income"}}));
  // Ninety frames of 1/60 s add up to about 1.5 s, with a tolerance for float rounding. The local
  // time has whole seconds, so the half second is dropped and 10:00:01 remains.
  EXPECT_NEAR(stored[1].gameTime, 1.5, 1e-3);
  EXPECT_EQ(stored[1].localTime, "2026-05-01 10:00:01");
  EXPECT_EQ(tracker->Sent().size(), 2u);
}

TEST_F(Outbox, WhileTheDatabaseIsLockedEventsWaitAndKeepTheirOrder) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.Path() / "data" / "settings.db").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing a row, so the outbox cannot
  // append until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  tracker->SendEvent("level_start", {{"level_mode", "1"}});
  tracker->SendEvent("coin_spend", {{"coin_spend_value", "350"}});
  // An event that could not be stored answers 503 and waits in memory; a stored one answers 200.
  EXPECT_EQ(responses, (std::vector<std::string>{"level_start 503", "coin_spend 503"}));
  EXPECT_EQ(tracker->WaitingCount(), 2u);
  ASSERT_FALSE(log.empty());
  // rfind with position 0 tests for a prefix, so SQLite's own wording after the colon is left
  // open.
  EXPECT_EQ(log[0].rfind("outbox could not store \"level_start\": ", 0), 0u) << log[0];

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Sending the third event also stores the two that waited, and ahead of it: the count falls from
  // 2 to 0 and the file lists all three in the order they were sent.
  tracker->SendEvent("ad_reward", {{"ad_scene", "Free_construction"}});
  EXPECT_EQ(responses.back(), "ad_reward 200");
  EXPECT_EQ(tracker->WaitingCount(), 0u);
  EXPECT_EQ(Names(Stored()), (std::vector<std::string>{"level_start", "coin_spend", "ad_reward"}));
}

// The outbox keeps the newest events: an outbox that has grown past its bound (an older game
// kept every event) comes down to it with the next append, oldest going first.
TEST_F(Outbox, KeepsOnlyTheNewestEvents) {
  std::string error;
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(outbox->Append({"e" + std::to_string(i), {}, 0.0, "2026-05-01 10:00:00"}, error))
        << error;
  // The last argument is the bound, here 3 events. Opening with it trims nothing: all five are
  // still there until the first append.
  auto small = SqliteEventOutbox::Open(dir.Path() / "data", Mode::ReadWrite, error, 3);
  ASSERT_NE(small, nullptr) << error;
  EXPECT_EQ(Names(Stored()), (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4"}));
  for (const char* name : {"e5", "e6"}) {
    ASSERT_TRUE(small->Append({name, {}, 0.0, "2026-05-01 10:00:00"}, error)) << error;
  }
  // With a bound of 3, appending e5 leaves e3, e4 and e5, and appending e6 then pushes out e3.
  EXPECT_EQ(Names(Stored()), (std::vector<std::string>{"e4", "e5", "e6"}));
}

TEST_F(Outbox, TheCredentialsAreKeptButNeverLogged) {
  tracker->SetDebugLog(true);
  tracker->Init("dev-key-123", "app-id-456", nullptr);
  tracker->Start();
  tracker->SendEvent("ad_interstitial", {{"", ""}});
  EXPECT_TRUE(tracker->HasCredentials());
  // Comparing the whole log, instead of searching it for the key, makes any extra line from Init
  // or Start fail the test.
  EXPECT_EQ(log, (std::vector<std::string>{"sendEvent ad_interstitial"}));
}

TEST_F(Outbox, TheStoreKeepsReadingItsFileWithTheOutboxBesideIt) {
  store->SetString("data", "{}");
  store->Flush();
  tracker->SendEvent("coin_gain", {{"coin_gain_value", "10"}});
  // Closes the store while the outbox keeps its own connection to the same file open; the
  // reopening must still give no warning.
  store.reset();
  auto reopened = backend::SqliteSettingsStore::Open(dir.Path() / "data");
  EXPECT_EQ(reopened.warning, "");
  EXPECT_EQ(reopened.store->GetString("data"), "{}");
  EXPECT_EQ(reopened.store->All().size(), 1u);  // the outbox is not a settings key
  EXPECT_EQ(Names(Stored()), (std::vector<std::string>{"coin_gain"}));
}

TEST_F(Outbox, WithoutAnOutboxEventsAreOnlyKeptInMemory) {
  sdk::OutboxEventTracker memoryOnly(nullptr);
  memoryOnly.SendEvent("level_pass", {{"level_mode", "2"}, {"level_time", "12.5"}});
  EXPECT_EQ(memoryOnly.Sent().size(), 1u);
  // The event shows up in Sent but does not count as waiting, because there is no database it
  // could go to later.
  EXPECT_EQ(memoryOnly.WaitingCount(), 0u);
  EXPECT_TRUE(Stored().empty());
}

TEST(OutboxFile, BadFilesAreReportedAndLeftAsTheyWere) {
  testing_support::TempDir dir;
  std::string error;
  EXPECT_EQ(SqliteEventOutbox::Open(dir.Path(), Mode::ReadOnly, error), nullptr);
  EXPECT_EQ(error, (dir.Path() / "settings.db").string() + ": no such file");

  { std::ofstream(dir.Path() / "settings.db") << "these bytes are not a database at all......"; }
  for (Mode mode : {Mode::ReadOnly, Mode::ReadWrite}) {
    // Cleared so that each mode has to write its own message.
    error.clear();
    EXPECT_EQ(SqliteEventOutbox::Open(dir.Path(), mode, error), nullptr);
    EXPECT_EQ(error.rfind((dir.Path() / "settings.db").string() + ": not a readable database", 0),
              0u)
        << error;
  }
  // Read after both attempts, so a read-write open that had touched the file would show here too.
  std::ifstream in(dir.Path() / "settings.db");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "these bytes are not a database at all......");
}

TEST(OutboxFile, ADatabaseWithoutTheTableReadsAsEmpty) {
  testing_support::TempDir dir;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.Path() / "settings.db").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value ANY)", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  std::string error;
  auto outbox = SqliteEventOutbox::Open(dir.Path(), Mode::ReadOnly, error);
  ASSERT_NE(outbox, nullptr) << error;
  std::vector<sdk::OutboxEvent> events;
  // A missing table is no failure: ReadAll returns true, adds no events and leaves the error text
  // empty.
  EXPECT_TRUE(outbox->ReadAll(events, error));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(error.empty());
}

}  // namespace
