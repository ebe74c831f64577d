// A stored world coming back on the real program: a game played by a scenario up to a first
// burial and a half-paid pad, ended by --seconds and started again; records whose pads were
// saved fully paid; and the pay for the time away, read from the store.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/DumpJson.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::GameBinary;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

// The player picks up the tutorial money, buys plot 0 and then belt 0 (the tutorial hearse
// holds the player at the start until its corpse is on the belt), fetches the first coffin,
// lays it in plot 0 and pays what is left into the piggy-bank pad. By 62 s the burial has
// left its piles on the plot.
constexpr const char* kFirstBurialSteps = R"(
  {"at": 0.2, "walk_to": "NewbieMoneypos"},
  {"at": 5, "walk_to": "m_TombstonePos[0]"},
  {"at": 12, "walk_to": "m_ConveyorBeltUIPoint[0]"},
  {"at": 36, "walk_to": "m_ConveyorBeltUIPoint[0]"},
  {"at": 40, "walk_to": "m_TombstonePos[0]"},
  {"at": 48, "walk_to": "PiggyBankUIPos"})";

// The scenario file in data, with more steps after the first burial's.
std::string WriteScenario(const TempDir& data, const std::string& more = "") {
  std::string path = data.Str() + "/scenario.json";
  std::ofstream(path) << R"({"steps": [)" << kFirstBurialSteps << more << "]}";
  return path;
}

JsonValue Play(const TempDir& data, const std::vector<std::string>& more) {
  std::vector<std::string> args = {"--headless", "--data-dir", data.Str(), "--seed",
                                   "7",          "--dump",     "-"};
  args.insert(args.end(), more.begin(), more.end());
  const ProgramResult r = RunProgram(GameBinary(), args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return testing_support::ParseDump(r);
}

std::string StoredRecord(const TempDir& data) {
  const ProgramResult r =
      RunProgram(GameBinary(), {"settings", "get", "data", "--data-dir", data.Str()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.out.empty() ? r.out : r.out.substr(0, r.out.size() - 1);
}

void Store(const TempDir& data, const std::string& key, const std::string& value) {
  const ProgramResult r =
      RunProgram(GameBinary(), {"settings", "set", key, value, "--data-dir", data.Str()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << text;
  text.replace(at, from.size(), to);
}

const JsonValue& Member(const JsonValue& object, const std::string& key) {
  static const JsonValue none;
  const JsonValue* found = object.Find(key);
  EXPECT_TRUE(found) << "no member " << key;
  return found ? *found : none;
}

std::int64_t Count(const JsonValue& dump, const char* section, const char* key) {
  return Member(Member(dump, section), key).AsInt();
}

// A pad as it stays across a restart: everything but its running number.
JsonValue Lasting(const JsonValue& pad) {
  JsonValue kept = JsonValue::MakeObject();
  for (const char* key :
       {"kind", "otherId", "open", "shown", "position", "paid", "price", "adPaid"})
    kept.Set(key, Member(pad, key));
  return kept;
}

std::vector<JsonValue> LastingPads(const JsonValue& dump) {
  std::vector<JsonValue> pads;
  for (const JsonValue& pad : Member(dump, "pads").AsArray()) pads.push_back(Lasting(pad));
  return pads;
}

const JsonValue* FindPad(const JsonValue& dump, const std::string& kind, int otherId) {
  for (const JsonValue& pad : Member(dump, "pads").AsArray())
    if (Member(pad, "kind").AsString() == kind && Member(pad, "otherId").AsInt() == otherId)
      return &pad;
  return nullptr;
}

std::vector<std::int64_t> Ids(const JsonValue& list) {
  std::vector<std::int64_t> ids;
  for (const JsonValue& e : list.AsArray()) ids.push_back(Member(e, "id").AsInt());
  return ids;
}

int Trues(const JsonValue& list) {
  int n = 0;
  for (const JsonValue& v : list.AsArray()) n += v.AsBool() ? 1 : 0;
  return n;
}

// No pad twice, every pad standing, no stray pad objects, and nothing built twice.
void ExpectEachThingOnce(const JsonValue& dump, const std::string& label) {
  SCOPED_TRACE(label);
  std::set<std::pair<std::string, std::int64_t>> seen;
  const JsonValue::Array& pads = Member(dump, "pads").AsArray();
  for (const JsonValue& pad : pads) {
    const auto what = std::pair(Member(pad, "kind").AsString(), Member(pad, "otherId").AsInt());
    EXPECT_TRUE(seen.insert(what).second) << what.first << " " << what.second << " twice";
    EXPECT_TRUE(Member(pad, "open").AsBool() && Member(pad, "shown").AsBool()) << what.first;
  }
  EXPECT_EQ(Count(dump, "props", "Unlock"), static_cast<std::int64_t>(pads.size()));
  const JsonValue& record = Member(dump, "record");
  EXPECT_EQ(Count(dump, "props", "ConveyorBelt"), Trues(Member(record, "ConveyorBeltList")));
  EXPECT_EQ(Member(Member(dump, "belts"), "belts").AsArray().size(),
            static_cast<std::size_t>(Trues(Member(record, "ConveyorBeltList"))));
  EXPECT_EQ(Count(dump, "props", "GravePit"), Trues(Member(record, "CemeteryList")));
  int incinerators = 0;
  for (const JsonValue& entry : Member(record, "IncineratorList").AsArray())
    incinerators += Member(entry, "isUnlock").AsBool() ? 1 : 0;
  EXPECT_EQ(Count(dump, "props", "Incinerator"), incinerators);
  EXPECT_EQ(Count(dump, "props", "PiggyBank"), Member(record, "isPiggyBank").AsBool() ? 1 : 0);
  EXPECT_LE(Count(dump, "props", "CoffinBuff"), 1);
  EXPECT_LE(Count(dump, "props", "BalanceCar"), 1);
}

void ExpectNear(const JsonValue& a, const JsonValue& b) {
  ASSERT_EQ(a.AsArray().size(), b.AsArray().size());
  for (std::size_t i = 0; i < a.AsArray().size(); ++i) {
    const JsonValue::Array& p = a.AsArray()[i].AsArray();
    const JsonValue::Array& q = b.AsArray()[i].AsArray();
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(p[k].AsDouble(), q[k].AsDouble(), 1e-4) << i;
  }
}

TEST(Restart, APlayedWorldComesBackWithItsPadsFacilitiesAndPiles) {
  TempDir data;
  const std::string scenario = WriteScenario(data);
  const JsonValue played = Play(data, {"--new-game", "--clock", "2026-06-01T10:00:00", "--seconds",
                                       "62", "--scenario", scenario});
  // The play got as far as it should: plot 0 and belt 0 built (their pads gone), the piggy
  // bank part paid, the first burial's piles lying on plot 0.
  ASSERT_EQ(Ids(Member(Member(played, "belts"), "belts")), std::vector<std::int64_t>{0});
  ASSERT_EQ(Ids(Member(played, "plots")), std::vector<std::int64_t>{0});
  const JsonValue& plot = Member(played, "plots").AsArray()[0];
  ASSERT_GT(Member(plot, "piles").AsInt(), 0);
  EXPECT_FALSE(FindPad(played, "BUYCEMETERY", 0));
  EXPECT_FALSE(FindPad(played, "CONVEYORBELT", 0));
  const JsonValue* piggy = FindPad(played, "PIGGYBANK", 0);
  ASSERT_TRUE(piggy);
  EXPECT_GT(Member(*piggy, "paid").AsDouble(), 0.0);
  EXPECT_LT(Member(*piggy, "paid").AsDouble(), Member(*piggy, "price").AsDouble());
  ExpectEachThingOnce(played, "played");

  // Started again at the moment it was saved (no time away, so no pay for it), twice.
  const JsonValue& before = Member(played, "record");
  for (const char* clock : {"2026-06-01T10:01:02", "2026-06-01T10:01:04"}) {
    SCOPED_TRACE(clock);
    const JsonValue again = Play(data, {"--clock", clock, "--seconds", "1"});
    EXPECT_EQ(LastingPads(again), LastingPads(played));
    ExpectEachThingOnce(again, clock);
    EXPECT_EQ(Ids(Member(Member(again, "belts"), "belts")), std::vector<std::int64_t>{0});
    ASSERT_EQ(Ids(Member(again, "plots")), std::vector<std::int64_t>{0});
    ExpectNear(Member(Member(again, "plots").AsArray()[0], "pilePositions"),
               Member(plot, "pilePositions"));
    const JsonValue& after = Member(again, "record");
    for (const char* key : {"currencyData", "ConveyorBeltList", "CemeteryList", "CemeteryPrice",
                            "ConveyorBeltPrice", "PropsPriceDic", "MoneyDic", "IncineratorList"})
      EXPECT_EQ(Member(after, key), Member(before, key)) << key;
  }
}

TEST(Restart, TheMoneyOfCollectedPilesIsStoredWheneverTheGameEnds) {
  // The player walks back to plot 0 at 62 s and takes its piles up, which fly to the wallet
  // one after the other over about a second. Before, during and after: the stored wallet plus
  // the stored piles' worth is the same.
  std::vector<double> worth;
  std::vector<std::int64_t> piles;
  for (const char* end : {"63", "64.3", "64.6", "66"}) {
    TempDir data;
    const std::string scenario =
        WriteScenario(data, R"(, {"at": 62, "walk_to": "m_TombstonePos[0]"})");
    const JsonValue dump = Play(data, {"--new-game", "--seconds", end, "--scenario", scenario});
    const JsonValue& record = Member(dump, "record");
    piles.push_back(Member(Member(record, "MoneyDic"), "0").AsInt());
    worth.push_back(Member(Member(record, "currencyData"), "gold").AsDouble() +
                    10.0 * static_cast<double>(piles.back()));
  }
  EXPECT_GT(piles.front(), 0);
  EXPECT_EQ(piles.back(), 0);
  for (std::size_t i = 1; i < worth.size(); ++i) EXPECT_NEAR(worth[i], worth[0], 1e-3) << i;
}

TEST(Restart, APadSavedFullyPaidBuildsItsThingOnceAtTheNextStart) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits;  // on a new game's record
    const char* builtTemplate;                               // the prop that must stand once
  };
  const Case cases[] = {
      {"plot 0",
       {{R"("CemeteryPrice":{"0":{"price":0.0}})", R"("CemeteryPrice":{"0":{"price":100.0}})"}},
       "GravePit"},
      {"belt 1",
       {{R"("ConveyorBeltPrice":{})", R"("ConveyorBeltPrice":{"1":{"price":500.0}})"}},
       "CoffinBuff"},
      {"staff office",
       {{R"("staffOfficePrice":null)", R"("staffOfficePrice":{"price":350.0})"}},
       "BalanceCar"},
      {"incinerator 0",
       {{R"("ConveyorBeltList":[true,false)", R"("ConveyorBeltList":[true,true)"},
        {R"("IncineratorList":[])",
         R"("IncineratorList":[{"isUnlock":false,"unlockData":{"price":1000.0}}])"}},
       "Incinerator"},
      {"piggy bank",
       {{R"("CemeteryList":[false)", R"("CemeteryList":[true)"},
        {R"("PropsPriceDic":{})", R"("PropsPriceDic":{"PiggyBank":{"price":300.0}})"}},
       "PiggyBank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    Play(data, {"--new-game", "--seconds", "0.5"});
    // A stored game stands on its first belt; the only pads saved are the case's own.
    std::string record = StoredRecord(data);
    Replace(record, R"("ConveyorBeltList":[false)", R"("ConveyorBeltList":[true)");
    Replace(record, R"("ConveyorBeltPrice":{"0":{"price":0.0}})", R"("ConveyorBeltPrice":{})");
    for (const auto& [from, to] : c.edits) Replace(record, from, to);
    Store(data, "data", record);
    // Past the 30 s after which a bought staff office and belt 1 place their pickups.
    const JsonValue dump = Play(data, {"--seconds", "31"});
    EXPECT_EQ(Count(dump, "props", c.builtTemplate), 1);
    ExpectEachThingOnce(dump, c.what);
  }
}

TEST(Restart, TheTimeAwayIsPaidFromTheStoredSaveTime) {
  struct Case {
    const char* clock;  // the start, against a save at 2026-06-01 09:00:00
    const char* gold;   // paid, as the "coin_gain" event writes it; null when nothing is paid
    const char* shown;  // the offline-reward panel's text
  };
  const Case cases[] = {
      {"2026-06-01T10:59:00", "4284", "$4.28K"},  // 119 minutes away
      {"2026-06-01T08:00:00", "2160", "$2.16K"},  // the clock set back an hour
      {"2026-06-01T09:00:40", nullptr, nullptr},  // less than a minute
      {"9999-12-31T23:59:59", "4320", "$4.32K"},  // more minutes than an int holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    TempDir data;
    Play(data, {"--new-game", "--seconds", "0.5"});
    // On a device a stored game counts from its first belt on.
    std::string record = StoredRecord(data);
    Replace(record, R"("ConveyorBeltList":[false)", R"("ConveyorBeltList":[true)");
    Store(data, "data", record);
    Store(data, "Time", "2026-06-01 09:00:00");
    const JsonValue dump = Play(data, {"--device", "--clock", c.clock, "--seconds", "0.5"});
    const double gold = c.gold ? std::stod(c.gold) : 0.0;
    EXPECT_DOUBLE_EQ(Member(Member(Member(dump, "record"), "currencyData"), "gold").AsDouble(),
                     gold);
    const JsonValue& panel = Member(dump, "panel");
    EXPECT_EQ(Member(Member(panel, "Panel_Game/BalancePanel"), "shown").AsBool(),
              c.shown != nullptr);
    if (c.shown) {
      const JsonValue& text = Member(panel, "Panel_Game/BalancePanel/panel_Gold_Text");
      EXPECT_EQ(Member(text, "text").AsString(), c.shown);
    }
    std::vector<std::string> paid;
    for (const JsonValue& event : Member(dump, "analytics").AsArray())
      if (Member(event, "name").AsString() == "coin_gain") {
        const JsonValue& values = Member(event, "values");
        EXPECT_EQ(Member(values, "coin_gain_source").AsString(), "income");
        paid.push_back(Member(values, "coin_gain_value").AsString());
      }
    EXPECT_EQ(paid, c.gold ? std::vector<std::string>{c.gold} : std::vector<std::string>{});
  }
}

}  // namespace
