/*
 * Calls the export, import, get and set commands directly on settings stores in a temporary
 * directory. A test usually seeds a store, runs a command, checks its exit status and the text in
 * the output and error streams, then opens the store again to see what was really saved. The
 * seeding store must be flushed and closed before a command opens the same directory. Refused
 * input has to leave the stored keys as they were, so several tests compare the keys before and
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/SaveCommands.h"
#include "core/SaveChecksum.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "support/FileBytes.h"
#include "support/NewGameRecord.h"
#include "support/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using backend::SqliteSettingsStore;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Keys = std::vector<std::pair<std::string, engine::SettingsStore::Value>>;

class SaveCommandsTest : public ::testing::Test {
 protected:
  // Runs once per suite, before its first test. BadImportTest inherits it, so the codec is there
  // for that suite as well.
  static void SetUpTestSuite() { backend::InstallJsonCodec(); }

  // The directory does not exist until something creates it; a test that writes into it without a
  // store has to make it first.
  std::string DataDir() const { return (dir_.Path() / "data").string(); }

  // Opens a new store on each call and gives it to the caller. Messages from opening go to their
  // own stream, so err_ holds only what the commands wrote.
  std::unique_ptr<SqliteSettingsStore> Store(const std::string& dataDir) {
    return SqliteSettingsStore::Open(dataDir, diagnostics_).store;
  }
  Keys StoredKeys(const std::string& dataDir) { return Store(dataDir)->All(); }

  // Fills the store with both types it holds, text and floats. The checksum is computed from the
  // same record text, because an import refuses a record that doesn't match its checksum. The
  // non-ASCII task name and 0.1f, which has no exact binary form, show whether text and numbers
  // survive a round trip.
  void SeedStore() {
    auto store = Store(DataDir());
    store->SetString("data", StoredRecord());
    store->SetString("data.check", SaveChecksum::Of(StoredRecord()));
    store->SetString("TaskName", "建造墓地3");
    store->SetString("Time", "2026-12-22 20:44:33");
    store->SetFloat("GameTime", 15.0f);
    store->SetFloat("NewGameTime", 0.1f);
    store->Flush();
  }

  // A record a start reads: a new game's with 120.5 in the wallet.
  static std::string StoredRecord() {
    std::string record = testing_support::kNewGameRecordText;
    const std::string from = "\"gold\":0.0";
    // The text to replace has to occur in the record. If it didn't, find would give npos and
    // replace would throw std::out_of_range.
    record.replace(record.find(from), from.size(), "\"gold\":120.5");
    return record;
  }

  TempDir dir_;
  // The streams collect output across all commands of one test, so a test that compares exact text
  // after several calls must allow for that or clear them.
  std::ostringstream out_, err_, diagnostics_;
};

TEST_F(SaveCommandsTest, ExportThenImportCopiesEveryKeyWithItsType) {
  SeedStore();
  const std::string file = (dir_.Path() / "save.json").string();

  ASSERT_EQ(ExportSave(DataDir(), file, out_, err_), kExitOk) << err_.str();
  const std::string text = ReadBytes(file);
  // Floats are written as bare numbers with a decimal point, and in short form: 0.1f comes out as
  // 0.1, not as the longer value a conversion to double would show.
  EXPECT_NE(text.find("\"GameTime\": 15.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"NewGameTime\": 0.1"), std::string::npos) << text;
  EXPECT_NE(text.find("\"TaskName\": \"建造墓地3\""), std::string::npos) << text;

  const std::string otherDir = (dir_.Path() / "other").string();
  ASSERT_EQ(ImportSave(otherDir, file, out_, err_), kExitOk) << err_.str();
  // Compares the complete key lists of both stores, so a lost, extra or retyped key fails.
  EXPECT_EQ(StoredKeys(otherDir), StoredKeys(DataDir()));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(SaveCommandsTest, ExportsToStandardOutputForADash) {
  SeedStore();
  ASSERT_EQ(ExportSave(DataDir(), "-", out_, err_), kExitOk);
  EXPECT_EQ(out_.str().front(), '{');
  EXPECT_NE(out_.str().find("\"Time\": \"2026-12-22 20:44:33\""), std::string::npos);
}

TEST_F(SaveCommandsTest, ImportKeepsKeysTheFileDoesNotName) {
  SeedStore();
  WriteBytes(dir_.Path() / "part.json", R"({"GameTime": 99, "extra": "new"})");
  ASSERT_EQ(ImportSave(DataDir(), (dir_.Path() / "part.json").string(), out_, err_), kExitOk);
  auto store = Store(DataDir());
  EXPECT_EQ(store->GetFloat("GameTime"), 99.0f);  // an integer in the file is a float here
  EXPECT_EQ(store->GetString("extra"), "new");
  EXPECT_EQ(store->GetString("Time"), "2026-12-22 20:44:33");
}

struct BadImport {
  std::string name, content, message;  // message: part of the one error line
};

// Uses WithParamInterface because SaveCommandsTest already derives from Test; TestWithParam would
// bring in a second Test base.
class BadImportTest : public SaveCommandsTest, public ::testing::WithParamInterface<BadImport> {};

TEST_P(BadImportTest, IsRefusedWithoutTouchingTheStore) {
  SeedStore();
  const Keys before = StoredKeys(DataDir());
  const std::string file = (dir_.Path() / "bad.json").string();
  WriteBytes(file, GetParam().content);

  EXPECT_EQ(ImportSave(DataDir(), file, out_, err_), kExitBadInput);

  const std::string error = err_.str();
  // The message must start with the file's path, hence position 0.
  EXPECT_EQ(error.find(file), 0u) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  // Exactly one newline, so a parser's message or content from the file can't spread the error
  // over several lines.
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_EQ(StoredKeys(DataDir()), before);
}

// The cases run from text that isn't JSON, through values a store can't hold, to records a start
// couldn't load. 1e300 is a valid double but far above the largest float, about 3.4e38. "Newdata"
// is checked as a saved game just like "data", so a number there is refused. The nested case is
// properly closed and fails on its depth alone, a million levels against a limit of 256.
INSTANTIATE_TEST_SUITE_P(
    Files, BadImportTest,
    ::testing::Values(
        BadImport{"NotJson", "{\"data\": ", "not valid JSON"},
        BadImport{"Empty", "", "not valid JSON"}, BadImport{"AnArray", "[1, 2]", "found an array"},
        BadImport{"ABool", R"({"Time": "ok", "isWitchHat": true})",
                  "key \"isWitchHat\" holds a bool"},
        BadImport{"ANull", R"({"GameTime": null})", "key \"GameTime\" holds null"},
        BadImport{"AnObject", R"({"data": {"gold": 1}})", "key \"data\" holds an object"},
        BadImport{"AFloatTooLarge", R"({"GameTime": 1e300})", "key \"GameTime\""},
        BadImport{"ARecordAStartCannotRead", R"({"data": "{\"oneGame\":false}"})",
                  "key \"data\": the saved game would not load: ConveyorBeltList"},
        BadImport{"ARecordAsANumber", R"({"Newdata": 15})",
                  "key \"Newdata\": the saved game would not load"},
        BadImport{"ARecordNotMatchingItsChecksum",
                  R"({"data": "{}", "data.check": "fnv1a64:0000000000000000"})",
                  "does not match its checksum"},
        BadImport{"NestedAMillionDeep", std::string(1000000, '[') + std::string(1000000, ']'),
                  "not valid JSON: arrays and objects nested more than 256 deep"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SaveCommandsTest, ImportOfAMissingFileIsRefused) {
  SeedStore();
  const std::string file = (dir_.Path() / "absent.json").string();
  EXPECT_EQ(ImportSave(DataDir(), file, out_, err_), kExitBadInput);
  EXPECT_NE(err_.str().find("cannot read " + file), std::string::npos) << err_.str();
}

// An endless device or a file of many megabytes is refused after a few, not read into memory.
TEST_F(SaveCommandsTest, ImportOfAHugeFileIsRefusedEarly) {
  SeedStore();
  const Keys before = StoredKeys(DataDir());
  const std::string big = (dir_.Path() / "big.json").string();
  // 5 << 20 is 5,242,880 characters, just over the limit. /dev/zero has no end, so the limit has
  // to act while reading, not on a file size.
  WriteBytes(big, "{\"data\": \"" + std::string(5 << 20, 'x') + "\"}");
  for (const std::string& file : {std::string("/dev/zero"), big}) {
    // The whole error text is compared below, so the previous file's message must be cleared.
    err_.str("");
    EXPECT_EQ(ImportSave(DataDir(), file, out_, err_), kExitBadInput) << file;
    EXPECT_EQ(err_.str(), "cannot read " + file + ": larger than 4 MB\n");
  }
  EXPECT_EQ(StoredKeys(DataDir()), before);
}

TEST_F(SaveCommandsTest, GetPrintsStringsAsTheyAreAndFloatsAsNumbers) {
  SeedStore();
  ASSERT_EQ(SettingsGet(DataDir(), "TaskName", out_, err_), kExitOk);
  ASSERT_EQ(SettingsGet(DataDir(), "GameTime", out_, err_), kExitOk);
  // Both results land in the same stream, each with its own newline; the string has no quotes
  // around it.
  EXPECT_EQ(out_.str(), "建造墓地3\n15.0\n");
}

TEST_F(SaveCommandsTest, GetOfAnAbsentKeyFailsWithAMessage) {
  SeedStore();
  EXPECT_EQ(SettingsGet(DataDir(), "Newdata", out_, err_), kExitKeyAbsent);
  EXPECT_NE(err_.str().find("no key \"Newdata\""), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str(), "");
}

// A data directory that isn't there reads as an empty store: get reports the key as absent, export
// succeeds with "{}", and neither creates the directory.
TEST_F(SaveCommandsTest, ReadingToolsCreateNoStore) {
  const std::string nowhere = (dir_.Path() / "nowhere").string();
  EXPECT_EQ(SettingsGet(nowhere, "data", out_, err_), kExitKeyAbsent);
  EXPECT_EQ(ExportSave(nowhere, "-", out_, err_), kExitOk);
  EXPECT_EQ(out_.str(), "{}\n");
  EXPECT_FALSE(fs::exists(nowhere));
}

struct SetCase {
  std::string text;
  bool isFloat;
  float value;  // when isFloat
};

// A text counts as a number only if all of it is one. A sign, a leading point and an exponent are
// accepted, while spaces, trailing letters, hexadecimal, "nan", "inf" and a decimal comma make it
// text. The cases share one key, so each set also replaces a value that may have the other type.
TEST_F(SaveCommandsTest, SetStoresNumbersAsFloatsAndAnythingElseAsText) {
  const std::vector<SetCase> cases = {
      {"15", true, 15.0f}, {"-2.5", true, -2.5f}, {"1e3", true, 1000.0f}, {"+4", true, 4.0f},
      {".5", true, 0.5f},  {"0.1", true, 0.1f},   {"15abc", false, 0},    {"", false, 0},
      {" 15", false, 0},   {"15 ", false, 0},     {"nan", false, 0},      {"inf", false, 0},
      {"0x10", false, 0},  {"+-3", false, 0},     {"1,5", false, 0},
  };
  for (const SetCase& c : cases) {
    ASSERT_EQ(SettingsSet(DataDir(), "k", c.text, out_, err_), kExitOk) << c.text;
    auto store = Store(DataDir());
    if (c.isFloat) {
      // The fallback of -99 is not among the expected values, so a key that is missing or stored
      // as text can't pass by accident.
      EXPECT_EQ(store->GetFloat("k", -99.0f), c.value) << c.text;
    } else {
      EXPECT_EQ(store->GetString("k", "not a string"), c.text) << c.text;
    }
  }
}

// 1e39 is above the float maximum of about 3.4e38. It is still a number, so it is refused and not
// kept as text, and the old value stays.
TEST_F(SaveCommandsTest, SetRefusesANumberTooLargeForAFloat) {
  SeedStore();
  EXPECT_EQ(SettingsSet(DataDir(), "GameTime", "1e39", out_, err_), kExitBadInput);
  EXPECT_NE(err_.str().find("out of range"), std::string::npos) << err_.str();
  EXPECT_EQ(Store(DataDir())->GetFloat("GameTime"), 15.0f);
}

TEST_F(SaveCommandsTest, AStoreThatCannotBeOpenedGivesItsOwnStatus) {
  WriteBytes(dir_.Path() / "file", "in the way");
  // The path runs through a regular file, so the directory can't be created, whatever the user's
  // rights.
  const std::string blocked = (dir_.Path() / "file" / "data").string();
  EXPECT_EQ(SettingsSet(blocked, "k", "v", out_, err_), kExitStoreFailed);
  // The file to import is valid, so the failure can only come from the store and not be taken for
  // bad input.
  WriteBytes(dir_.Path() / "save.json", "{}");
  EXPECT_EQ(ImportSave(blocked, (dir_.Path() / "save.json").string(), out_, err_),
            kExitStoreFailed);
  EXPECT_NE(err_.str().find(blocked), std::string::npos) << err_.str();
}

TEST_F(SaveCommandsTest, ADamagedStoreIsReportedAndSetStartsAFreshOne) {
  fs::create_directories(DataDir());
  // These bytes are not a SQLite database. The set still succeeds: the damaged file is moved aside
  // with a message, and the value goes into a new store.
  WriteBytes(fs::path(DataDir()) / "settings.db", std::string(3000, '?'));
  EXPECT_EQ(SettingsSet(DataDir(), "GameTime", "3", out_, err_), kExitOk);
  EXPECT_NE(err_.str().find("moved it to"), std::string::npos) << err_.str();
  EXPECT_EQ(Store(DataDir())->GetFloat("GameTime"), 3.0f);
}

TEST_F(SaveCommandsTest, AFailedExportKeepsTheOldFile) {
  SeedStore();
  fs::create_directories(dir_.Path() / "out.json");  // a directory where the file should go
  EXPECT_EQ(ExportSave(DataDir(), (dir_.Path() / "out.json").string(), out_, err_), kExitBadInput);
  EXPECT_NE(err_.str().find("cannot write"), std::string::npos) << err_.str();
  EXPECT_TRUE(fs::is_directory(dir_.Path() / "out.json"));
  // The failed export must also leave no half-written file with the ".partial" ending behind.
  EXPECT_FALSE(fs::exists(dir_.Path() / "out.json.partial"));
}

}  // namespace
}  // namespace app
