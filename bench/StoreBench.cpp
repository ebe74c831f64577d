// One save as the game makes it: the ~3 KB record text, the play-time float, and a durable
// flush (WAL, synchronous=FULL) of the SQLite settings store. Target: under 2 ms.
// Also the store's opening at start-up (part of the 200 ms to the first frame).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/backend/SqliteSettingsStore.h"

namespace {

// A record-sized text whose content changes with n, so every save really writes.
std::string RecordText(int n) {
  std::string text = "{\"oneGame\":false,\"currencyData\":{\"gold\":" + std::to_string(n) + ".0}";
  while (text.size() < 3000) text += ",\"CemeteryList\":[true,false,true,false,true,false]";
  return text + "}";
}

void BM_SaveRecordAndFlush(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "qa-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  std::ostringstream diagnostics;
  {
    auto store = backend::SqliteSettingsStore::Open(dir, diagnostics).store;
    int n = 0;
    for (auto _ : state) {
      store->SetString("data", RecordText(++n));
      store->SetFloat("GameTime", static_cast<float>(n) * 0.5f);
      store->Flush();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveRecordAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a store that holds both scenes' records and side keys.
void BM_OpenStoreWithBothRecords(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "qa-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  std::ostringstream diagnostics;
  {
    auto store = backend::SqliteSettingsStore::Open(dir, diagnostics).store;
    for (const char* prefix : {"", "New"}) {
      store->SetString(std::string(prefix) + "data", RecordText(1));
      store->SetString(std::string(prefix) + "Time", "2026-12-22 20:44:33");
      store->SetFloat(std::string(prefix) + "GameTime", 1234.5f);
      store->SetString(std::string(prefix) + "TaskName", "TaskName3");
    }
  }
  for (auto _ : state) {
    auto store = backend::SqliteSettingsStore::Open(dir, diagnostics).store;
    benchmark::DoNotOptimize(store->HasKey("data"));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenStoreWithBothRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
