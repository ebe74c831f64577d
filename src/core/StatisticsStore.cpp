/*
 * Keeps a scene's statistics as a small JSON text stored twice, with one checksum that covers both
 * copies. Write builds the text once and stores it under the main and the backup key; Read tries
 * the main text, then the backup, and reports damage only when neither is readable. Load adds to
 * Read the keeping of an unreadable main text. The field tables drive both writing and reading, so
 * the two use the same member names.
 */
#include "core/StatisticsStore.h"

#include <charconv>
#include <cmath>

#include "core/SaveBackups.h"
#include "core/SaveChecksum.h"
#include "core/SaveKeys.h"
#include "platform/engine/Json.h"
#include "platform/engine/SettingsStore.h"

namespace {

struct MoneyField {
  const char* name;
  double StatisticsCounts::*member;
};
struct CountField {
  const char* name;
  std::int64_t StatisticsCounts::*member;
};

// In the order of the stored text.
constexpr MoneyField kMoney[] = {{"earned", &StatisticsCounts::earned},
                                 {"spent", &StatisticsCounts::spent}};
constexpr CountField kCounts[] = {{"coffinsLaid", &StatisticsCounts::coffinsLaid},
                                  {"burials", &StatisticsCounts::burials},
                                  {"cremations", &StatisticsCounts::cremations},
                                  {"familiesServed", &StatisticsCounts::familiesServed},
                                  {"missionsClaimed", &StatisticsCounts::missionsClaimed}};
constexpr MoneyField kBest = {"bestPerMinute", &StatisticsCounts::bestPerMinute};

template <class T>
void AppendMember(std::string& text, const char* name, T value) {
  // A size of 1 means that only the opening brace is there, so the first member gets no comma
  // before it.
  text += text.size() == 1 ? "\"" : ",\"";
  text += name;
  text += "\":";
  // The shortest text that reads back as the same double takes at most 24 characters and a 64-bit
  // integer at most 20, so both fit.
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, ec == std::errc{} ? end : digits);
}

// Reads one member as a double within 0 and limit. A missing member succeeds and leaves value
// untouched, so the caller must zero it first. With whole set, a fraction such as 3.5 is refused.
bool ReadMember(const engine::JsonValue& object, const char* name, double limit, bool whole,
                double& value, std::string& error) {
  const engine::JsonValue* member = object.Find(name);
  if (!member) return true;  // stored by an older game: zero
  value = member->IsNumber() ? member->AsDouble() : -1.0;
  if (member->IsNumber() && std::isfinite(value) && value >= 0.0 && value <= limit &&
      (!whole || value == std::floor(value)))
    return true;
  error = std::string(name) + " is not " + (whole ? "a whole count" : "an amount of money") +
          " the game can hold";
  return false;
}

// No stored checksum gives nullopt, which makes Readable skip the comparison; an empty stored text
// would be compared and fail.
std::optional<std::string> CheckOf(const engine::SettingsStore& store, SceneType scene) {
  const std::string key = StatisticsStore::CheckKey(scene);
  if (!store.HasKey(key)) return std::nullopt;
  return store.GetString(key);
}

}  // namespace

namespace {
// Made once: every save writes under them.
struct Keys {
  explicit Keys(SceneType scene)
      : key(SaveKeys::ForScene(scene, "Statistics")),
        check(key + ".check"),
        backup(key + ".backup") {}
  // The order matters: members are initialised as declared, and check and backup are built from
  // key.
  std::string key, check, backup;
};
const Keys& KeysOf(SceneType scene) {
  static const Keys one(SceneType::ONE), two(SceneType::TWO);
  return scene == SceneType::TWO ? two : one;
}
}  // namespace

const std::string& StatisticsStore::Key(SceneType scene) { return KeysOf(scene).key; }
const std::string& StatisticsStore::CheckKey(SceneType scene) { return KeysOf(scene).check; }
const std::string& StatisticsStore::BackupKey(SceneType scene) { return KeysOf(scene).backup; }

// The result refers to one buffer shared by both scenes: the next call overwrites it, so a caller
// that needs the text longer must copy it.
const std::string& StatisticsStore::Text(const StatisticsCounts& counts) {
  static std::string text;
  text.assign("{");
  for (const MoneyField& f : kMoney) AppendMember(text, f.name, counts.*f.member);
  for (const CountField& f : kCounts) AppendMember(text, f.name, counts.*f.member);
  AppendMember(text, kBest.name, counts.*kBest.member);
  text += '}';
  return text;
}

// One bad member refuses the whole text, so counts are never half read. Members not in the tables
// are ignored.
std::optional<StatisticsCounts> StatisticsStore::FromText(std::string_view text,
                                                          std::string& error) {
  std::optional<engine::JsonValue> json = engine::Json::Parse(std::string(text), error);
  if (!json) return std::nullopt;
  if (!json->IsObject()) {
    error = "it is not a JSON object";
    return std::nullopt;
  }
  StatisticsCounts counts;
  double value = 0.0;
  for (const MoneyField& f : {kMoney[0], kMoney[1], kBest}) {
    // Reset for each field, or a missing member would take over the previous field's value.
    value = 0.0;
    if (!ReadMember(*json, f.name, StatisticsCounts::kMoneyLimit, false, value, error))
      return std::nullopt;
    counts.*f.member = value;
  }
  for (const CountField& f : kCounts) {
    value = 0.0;
    if (!ReadMember(*json, f.name, static_cast<double>(StatisticsCounts::kCountLimit), true, value,
                    error))
      return std::nullopt;
    // ReadMember has already refused fractions and anything outside 0 to kCountLimit, so the cast
    // drops nothing.
    counts.*f.member = static_cast<std::int64_t>(value);
  }
  return counts;
}

bool StatisticsStore::Readable(const std::string& text, const std::optional<std::string>& checksum,
                               std::string& error) {
  if (checksum && !SaveChecksum::Matches(text, *checksum)) {
    error = "it does not match its checksum";
    return false;
  }
  return FromText(text, error).has_value();
}

StatisticsStore::Stored StatisticsStore::Read(const engine::SettingsStore& store, SceneType scene) {
  Stored stored;
  const std::string key = Key(scene);
  const std::optional<std::string> check = CheckOf(store, scene);
  // Stays as the reason when the key is absent, since Readable is then not called.
  std::string error = "it is missing";
  if (store.HasKey(key) && Readable(store.GetString(key), check, error)) {
    stored.counts = *FromText(store.GetString(key), error);
    return stored;
  }
  // A checksum without its text means that statistics were stored and then lost, so that case goes
  // on to the backup instead of counting as a fresh start.
  if (!store.HasKey(key) && !check) return stored;  // never stored: zero
  std::string backupError = "it is missing";
  const std::string backup = BackupKey(scene);
  // The backup is held against the same checksum because Write stores the identical text under
  // both keys; a copy from a different save would not match.
  if (store.HasKey(backup) && Readable(store.GetString(backup), check, backupError)) {
    stored.counts = *FromText(store.GetString(backup), backupError);
    // Only problem is set: damaged stays false because the counts are good, and Load then returns
    // without keeping a copy of the bad main text.
    stored.problem = "The statistics under \"" + key + "\" cannot be read (" + error +
                     "); their copy \"" + backup + "\" was read.";
    return stored;
  }
  stored.damaged = true;
  stored.problem = "The statistics under \"" + key + "\" cannot be read (" + error +
                   "), nor their copy (" + backupError + ")";
  return stored;
}

StatisticsStore::Stored StatisticsStore::Load(engine::SettingsStore& store, SceneType scene) {
  Stored stored = Read(store, scene);
  if (!stored.damaged) return stored;
  const std::string key = Key(scene);
  if (store.HasKey(key)) {
    // The unreadable text is copied aside now because the next Write replaces what is under key.
    // When only the checksum or the backup was left, there is no main text to keep.
    const std::string copy = SaveBackups::KeepUnreadableAt(store, key, store.GetString(key));
    stored.problem += "; a copy is kept under \"" + copy + "\"";
  }
  stored.problem += "; they start again from zero.";
  return stored;
}

void StatisticsStore::Write(engine::SettingsStore& store, SceneType scene,
                            const StatisticsCounts& counts) {
  const std::string& text = Text(counts);
  store.SetString(Key(scene), text);
  // Computed from the very text stored on both sides of it; the three entries belong together, and
  // changing one alone would make Read refuse a copy.
  store.SetString(CheckKey(scene), SaveChecksum::Compute(text).View());
  store.SetString(BackupKey(scene), text);
}
