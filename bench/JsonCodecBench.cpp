// Cost of reading JSON text: the level's scene file (the largest file read at a scene start)
// and a saved game record, each parsed into the engine's JSON values.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"
#include "support/NewGameRecord.h"

namespace {

std::string ReadAsset(const char* relative) {
  std::ifstream in(std::string(QA_ASSET_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Parse(benchmark::State& state, const std::string& text) {
  backend::InstallJsonCodec();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Json::Parse(text, error));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseLevelScene(benchmark::State& state) {
  Parse(state, ReadAsset("Scenes/GameScene.json"));
}
BENCHMARK(BM_ParseLevelScene)->Unit(benchmark::kMicrosecond);

void BM_ParseSavedRecord(benchmark::State& state) {
  Parse(state, testing_support::kNewGameRecordText);
}
BENCHMARK(BM_ParseSavedRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
