#pragma once
// A stored game for whole-program runs that earn, pay pads and buy: on its first belt and plot
// with 500 in the wallet, 40 piles (400) on plot 0, both office pads and plot 1's pad open; and
// the scenario that collects the piles, buys both offices (350 each) and plot 1 (100).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"

namespace testing_support {

inline constexpr const char* kPurchaseScenario = R"({"steps": [
  {"at": 0.2, "walk_to": "m_TombstonePos[0]"},
  {"at": 6, "walk_to": "staffOfficePoint"},
  {"at": 14, "walk_to": "bossOfficePoint"},
  {"at": 22, "walk_to": "m_TombstonePos[1]"},
  {"at": 30, "walk_to": "m_TombstonePos[0]"}]})";
inline constexpr const char* kPurchaseSeconds = "36";  // the scenario is done by then

GameData PurchaseRecord();
// Stores record in dir's settings.db with its checksum, and the scenario as scenario.json.
void StorePurchaseGame(const std::filesystem::path& dir);
// The record in dir's store exactly as a start reads it (checksum included), or nothing.
std::optional<GameData> StoredRecord(const std::filesystem::path& dir);

// The purchase game's money in every form a record holds it: the wallet, the piles (10
// each), what the pads were paid, and the offices (350 each) and plot 1 (100) once bought.
// No save may lose any of it (a pad takes one slice more than its price at the most).
float PurchaseWorth(const GameData& record);
// The command line that plays the game stored in dataDir headless for that many seconds with
// the scenario, ending with the dump on standard output (after the program's own name).
std::vector<std::string> PurchaseRunArgs(const std::filesystem::path& dataDir,
                                         const std::filesystem::path& scenario,
                                         const std::string& seconds = kPurchaseSeconds);

}  // namespace testing_support
