// Cost of reading JSON text: the level's scene file (the largest file read at a scene start)
// and a saved game record, each parsed into the engine's JSON values; and of writing a saved
// record to text, as every save does.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "core/JSONTool.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"
#include "platform/engine/JsonTextWriter.h"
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

void BM_WriteSavedRecord(benchmark::State& state) {
  backend::InstallJsonCodec();
  std::string error;
  std::optional<GameData> record = JSONTool::FromText(testing_support::kNewGameRecordText, error);
  if (!record) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::string text;
  std::unique_ptr<engine::JsonTextSink> sink = engine::Json::MakeCompactSink(text);
  engine::JsonTextWriter writer(text, *sink);
  for (auto _ : state) {
    writer.Write(*record);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteSavedRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
