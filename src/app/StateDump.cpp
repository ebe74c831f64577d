/*
 * Builds one JSON object from the engine's clock, the game manager, the settings store and the
 * section builders of the other state dump files, then prints it as text. The helpers here turn
 * the store, the saved record, the log and the sent events into JSON values, and DumpState puts
 * them under their keys. It copes with a run that has no game manager or no settings store, so a
 * run that ended early can still be described. The result shows the moment of the call, so call it
 * once the run has done its work.
 */
#include "app/StateDump.h"

#include "app/StateDumpBoosts.h"
#include "app/StateDumpBurial.h"
#include "app/StateDumpChain.h"
#include "app/StateDumpCremation.h"
#include "app/StateDumpPads.h"
#include "app/StateDumpSections.h"
#include "app/StateDumpStaff.h"
#include "app/StateDumpStatistics.h"
#include "app/StateDumpTasks.h"
#include "app/StateDumpTutorial.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/SettingsStore.h"
#include "platform/sdk/EventOutbox.h"

namespace app {

namespace {

using engine::JsonValue;

const char* StateName(GameState s) {
  switch (s) {
    case GameState::LOADING: return "LOADING";
    case GameState::ININIT: return "ININIT";
    case GameState::INGAME: return "INGAME";
  }
  // Reached only by a value outside the three named states.
  return "?";
}

JsonValue SettingsJson(const engine::SettingsStore& store) {
  JsonValue all = JsonValue::MakeObject();
  for (const auto& [key, value] : store.All()) {
    // A value that is not a string must be a float, as std::get throws on any other type. A new
    // value type in the store needs a branch here.
    if (const auto* text = std::get_if<std::string>(&value)) {
      all.Set(key, JsonValue::String(*text));
    } else {
      all.Set(key, JsonValue::Float(std::get<float>(value)));
    }
  }
  return all;
}

// The record as the store holds it, parsed; its raw text when it does not parse.
JsonValue RecordJson(const engine::SettingsStore& store, SceneType scene) {
  // The key depends on the scene, so only that scene's record appears, and null means the store
  // has none.
  const std::string key = SaveKeys::Data(scene);
  if (!store.HasKey(key)) return JsonValue::Null();
  std::string error;
  std::string text = store.GetString(key);
  if (auto parsed = engine::Json::Parse(text, error)) return *parsed;
  // Giving the raw text back lets a damaged record be read in the dump instead of ending it.
  return JsonValue::String(std::move(text));
}

JsonValue LogJson(const engine::DebugLog& log) {
  JsonValue lines = JsonValue::MakeArray();
  for (const std::string& line : log.Lines()) lines.Push(JsonValue::String(line));
  return lines;
}

JsonValue AnalyticsJson(const std::vector<sdk::OutboxEvent>& events) {
  JsonValue list = JsonValue::MakeArray();
  // The array keeps the events in the order they were given, while each event's values become an
  // object looked up by key.
  for (const sdk::OutboxEvent& event : events) {
    JsonValue values = JsonValue::MakeObject();
    for (const auto& [key, value] : event.values) values.Set(key, JsonValue::String(value));
    JsonValue entry = JsonValue::MakeObject();
    entry.Set("name", JsonValue::String(event.name));
    entry.Set("values", std::move(values));
    list.Push(std::move(entry));
  }
  return list;
}

}  // namespace

// A null analytics pointer leaves the "analytics" key out, while an empty list gives an empty
// array, so a reader can tell "not collected" from "nothing sent".
std::string DumpState(engine::Engine& engine, const std::vector<sdk::OutboxEvent>* analytics) {
  JsonValue dump = JsonValue::MakeObject();
  dump.Set("gameTime", JsonValue::Double(engine.GetTime().GameTime()));
  dump.Set("frames", JsonValue::Int(engine.GetTime().FrameCount()));
  const GameManager* gm = GameManager::Instance;
  dump.Set("gameState", gm ? JsonValue::String(StateName(gm->M_GameState())) : JsonValue::Null());
  // With no game manager the state is null but the scene falls back to ONE, which also chooses the
  // record read below.
  const SceneType scene = gm ? gm->sceneType : SceneType::ONE;
  dump.Set("scene", JsonValue::String(scene == SceneType::TWO ? "TWO" : "ONE"));
  dump.Set("sceneName", JsonValue::String(engine.ActiveSceneName()));
  // Without a store these three keys are absent, not null.
  if (engine.HasSettings()) {
    dump.Set("record", RecordJson(engine.Settings(), scene));
    dump.Set("settings", SettingsJson(engine.Settings()));
    dump.Set("statistics", StatisticsJson(engine.Settings()));
  }
  const engine::World& world = engine.GetWorld();
  dump.Set("player", PlayerJson());
  dump.Set("figures", FigureCountsJson(world));
  dump.Set("figureList", FigureListJson(world));
  dump.Set("props", PropCountsJson(world));
  dump.Set("hearses", HearsesJson());
  dump.Set("belts", BeltsJson());
  dump.Set("plots", PlotsJson());
  dump.Set("mourners", MournersJson(world));
  dump.Set("moneySpots", MoneySpotsJson(world));
  dump.Set("incinerators", IncineratorsJson());
  dump.Set("urnCarriers", UrnCarriersJson());
  dump.Set("urnFamilies", UrnFamiliesJson());
  dump.Set("pads", PadsJson(world));
  dump.Set("camera", CameraJson());
  dump.Set("guideLines", GuideLinesJson());
  dump.Set("hearseTimer", HearseTimerJson());
  dump.Set("workers", WorkersJson());
  dump.Set("upgrades", UpgradesJson());
  dump.Set("boosts", BoostsJson(world));
  dump.Set("doctor", DoctorJson(world));
  dump.Set("worldMap", WorldMapJson());
  dump.Set("missions", MissionsJson());
  // The rest of the funeral chain's sections join here, one line each: coffins on shelves
  // ("shelves").
  if (analytics) dump.Set("analytics", AnalyticsJson(*analytics));
  dump.Set("panel", PanelWidgetsJson());
  dump.Set("dialog", DialogJson());
  // Taken after the other sections, so a line logged while they are being built is still included.
  dump.Set("log", LogJson(engine.Log()));
  return engine::Json::Print(dump, 2);
}

}  // namespace app
