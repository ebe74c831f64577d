/*
 * Turns the record into JSON text and back, and keeps it in the settings store with a checksum.
 * Save writes the text through one shared writer, then stores text and checksum under the current
 * scene's two keys. Load goes the other way: key present, checksum matching if one is stored, then
 * FromText for parsing, field reading, list lengths and bounds. The first failed check ends it
 * with a reason in error.
 */
#include "core/JSONTool.h"

#include <memory>

#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/RecordBounds.h"
#include "core/SaveChecksum.h"
#include "core/SaveKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFields.h"
#include "platform/engine/JsonTextWriter.h"
#include "platform/engine/SettingsStore.h"

namespace {

// With no GameManager yet, saves and loads use scene ONE's keys.
SceneType CurrentScene() {
  return GameManager::Instance ? GameManager::Instance->sceneType : SceneType::ONE;
}

bool HasLength(const char* name, std::size_t actual, std::size_t wanted, std::string& error) {
  if (actual == wanted) return true;
  error = std::string(name) + " holds " + std::to_string(actual) + " entries instead of " +
          std::to_string(wanted);
  return false;
}

// The record's text is written on every money event: one writer with its string and the
// codec's sink is kept for the whole run, so a save allocates nothing once the string has
// grown to the record's size. Without a sink (a codec that has none) the record goes through
// a JsonValue and Print, which give the same text.
class RecordWriter {
 public:
  const std::string& Write(GameData& record) {
    if (!sink_) {
      sink_ = engine::Json::MakeCompactSink(text_);
      if (sink_) writer_.emplace(text_, *sink_);
    }
    if (writer_)
      writer_->Write(record);
    else
      text_ = engine::Json::Print(engine::JsonFieldWriter::Write(record));
    return text_;
  }

 private:
  // Order matters: members are destroyed in reverse, so writer_ goes before the sink and string it
  // was built on.
  std::string text_;
  std::unique_ptr<engine::JsonTextSink> sink_;
  std::optional<engine::JsonTextWriter> writer_;
};

RecordWriter& SaveWriter() {
  static RecordWriter writer;
  return writer;
}

}  // namespace

std::string JSONTool::ToText(GameData& record) { return SaveWriter().Write(record); }

std::optional<GameData> JSONTool::FromText(const std::string& text, std::string& error) {
  std::optional<engine::JsonValue> json = engine::Json::Parse(text, error);
  if (!json) return std::nullopt;
  GameData record;
  std::vector<std::string> errors;
  if (!engine::JsonFieldReader::Read(*json, record, errors)) {
    error = errors.front();
    // Three errors give the first one's text followed by "(and 2 more)".
    if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more)";
    return std::nullopt;
  }
  if (!HasLength("ConveyorBeltList", record.ConveyorBeltList.size(), GameData::kBeltCount, error) ||
      !HasLength("CemeteryList", record.CemeteryList.size(), GameData::kCemeteryCount, error) ||
      !HasLength("ScheduleList", record.ScheduleList.size(), GameData::kScheduleCount, error))
    return std::nullopt;
  if (!RecordBounds::Check(record, error)) return std::nullopt;
  return record;
}

JSONTool::Saved JSONTool::Save(GameData& record) {
  engine::SettingsStore& store = engine::Engine::Current().Settings();
  // saved.text refers to the shared writer's string, so it holds this record only until the next
  // Save or ToText; copy it to keep it longer.
  Saved saved{SaveWriter().Write(record), {}};
  saved.checksum = SaveChecksum::Compute(saved.text);
  store.SetString(SaveKeys::Data(CurrentScene()), saved.text);
  store.SetString(SaveKeys::Check(CurrentScene()), saved.checksum.View());
  return saved;
}

std::optional<GameData> JSONTool::Load(std::string& error) {
  MyDebug::Log("本地加载数据转JSON");
  engine::SettingsStore& store = engine::Engine::Current().Settings();
  const std::string key = SaveKeys::Data(CurrentScene());
  if (!store.HasKey(key)) {
    error = "no saved game under \"" + key + "\"";
    return std::nullopt;
  }
  const std::string text = store.GetString(key);
  const std::string checkKey = SaveKeys::Check(CurrentScene());
  // The checksum is tested on the raw stored text, before parsing, so a change that leaves valid
  // JSON can still be noticed.
  if (store.HasKey(checkKey) && !SaveChecksum::Matches(text, store.GetString(checkKey))) {
    error = "it does not match its checksum \"" + checkKey + "\" (the stored text was damaged)";
    return std::nullopt;
  }
  return FromText(text, error);
}
