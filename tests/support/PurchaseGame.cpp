/*
 * Prepares a stored game whose money can be followed through payments and purchases, and reads it
 * back afterwards. PurchaseRecord sets the starting state, StorePurchaseGame writes it with
 * checksum and scenario, and PurchaseRunArgs gives the command line that plays it. StoredRecord
 * and PurchaseWorth then turn the result into one comparable sum.
 */
#include "PurchaseGame.h"

#include <fstream>
#include <string>

#include "core/JSONTool.h"
#include "core/SaveBackups.h"
#include "core/SaveChecksum.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"

namespace testing_support {

GameData PurchaseRecord() {
  GameData r;
  r.OneGameInit();
  r.ConveyorBeltList[0] = true;
  r.CemeteryList[0] = true;
  r.bossOffice.cemeteryNum = 1;
  r.staffOffice.conveyorBeltNum = 1;
  // An entry here stands for an open pad, and its price is the amount paid so far: plot 1 starts
  // with nothing paid.
  r.CemeteryPrice = {{1, {0.0f}}};
  r.ConveyorBeltPrice.clear();
  r.currencyData.gold = 500.0f;
  r.MoneyDic[0] = 40;
  r.staffOfficePrice = GameData::UnlockData{0.0f};
  r.bossOfficePrice = GameData::UnlockData{0.0f};
  return r;
}

void StorePurchaseGame(const std::filesystem::path& dir) {
  backend::InstallJsonCodec();
  GameData record = PurchaseRecord();
  auto store = backend::SqliteSettingsStore::Open(dir).store;
  const std::string text = JSONTool::ToText(record);
  store->SetString("data", text);
  // Computed from the same string that is stored under "data", since the two are checked together
  // on reading.
  store->SetString("data.check", SaveChecksum::Of(text));
  store->Flush();
  std::ofstream(dir / "scenario.json") << kPurchaseScenario;
}

std::optional<GameData> StoredRecord(const std::filesystem::path& dir) {
  backend::InstallJsonCodec();
  auto store = backend::SqliteSettingsStore::Open(dir).store;
  std::optional<std::string> check;
  // A missing checksum stays nullopt, which Readable can tell apart from a wrong one.
  if (store->HasKey("data.check")) check = store->GetString("data.check");
  std::string error;
  if (!SaveBackups::Readable(store->GetString("data"), check, error)) return std::nullopt;
  return JSONTool::FromText(store->GetString("data"), error);
}

float PurchaseWorth(const GameData& r) {
  constexpr float kOfficePrice = 350.0f;
  constexpr float kPlotOnePrice = 100.0f;
  // At the start the sum is 500 + 40 * 10 = 900. With 120 of the gold paid into the staff office
  // pad it is 380 + 400 + 120, still 900.
  float worth = r.currencyData.gold;
  for (const auto& [plot, piles] : r.MoneyDic) worth += 10.0f * static_cast<float>(piles);
  for (const auto& pad : {r.staffOfficePrice, r.bossOfficePrice})
    if (pad) worth += pad->price;
  for (const auto& [id, pad] : r.CemeteryPrice) worth += pad.price;
  if (r.staffOffice.isStaffOffice) worth += kOfficePrice;
  if (r.bossOffice.isBossOffice) worth += kOfficePrice;
  if (r.CemeteryList[1]) worth += kPlotOnePrice;
  return worth;
}

std::vector<std::string> PurchaseRunArgs(const std::filesystem::path& dataDir,
                                         const std::filesystem::path& scenario,
                                         const std::string& seconds) {
  return {"--headless", "--data-dir", dataDir.string(),  "--seed", "5", "--seconds",
          seconds,      "--scenario", scenario.string(), "--dump", "-"};
}

}  // namespace testing_support
