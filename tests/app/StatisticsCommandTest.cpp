// `quietacres stats` on real stores: both scenes and the total as the page shows them, a clear
// status for a missing store, an unreadable one and damaged statistics, never a change to the
// store; and the statistics' way through export and import.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/SaveCommands.h"
#include "app/StatisticsCommand.h"
#include "core/StatisticsStore.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using backend::SqliteSettingsStore;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Works on real SQLite files in a temporary directory. The output streams gather text over a whole
// test, so a test that runs several commands clears them in between where an earlier text would
// spoil a check.
class StatisticsCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backend::InstallJsonCodec(); }

  // A directory below the temporary one that the fixture does not create, so a test can start with
  // no store at all.
  std::string DataDir() const { return (dir_.Path() / "data").string(); }
  fs::path StoreFile() const { return fs::path(DataDir()) / SqliteSettingsStore::kFileName; }
  // The caller owns the store. Its users let it go out of scope before a command opens the same
  // file.
  std::unique_ptr<SqliteSettingsStore> Store(const std::string& dataDir) {
    return SqliteSettingsStore::Open(dataDir, diagnostics_).store;
  }

  // Scene ONE: 1:02:03 played, 5 burials...; scene TWO: 15 s, 9 burials.
  void SeedStore() {
    auto store = Store(DataDir());
    // The checks read these back by place: the first is money earned, the third coffins laid, the
    // fourth burials, the seventh missions claimed and the last the best income per minute.
    StatisticsStore::Write(*store, SceneType::ONE, {12345.4, 700.0, 12, 5, 2, 1, 3, 480.0});
    StatisticsStore::Write(*store, SceneType::TWO, {100.0, 0.0, 20, 9, 0, 0, 1, 95.5});
    // Time played lives under its own keys, in seconds: 3723 is 1 hour, 2 minutes and 3 seconds.
    store->SetFloat("GameTime", 3723.0f);
    store->SetFloat("NewGameTime", 15.0f);
    store->Flush();
  }
  // The line of the output that starts with label.
  std::string Row(const std::string& label) const {
    const std::string text = out_.str();
    // The newline in front ties the label to the start of a line, so the very first line of the
    // output is never found. The first match wins.
    const std::size_t at = text.find("\n" + label);
    if (at == std::string::npos) return "(no row " + label + ")";
    // With the match at 10 and the next newline at 70 this takes 59 characters, 11 to 69. On a
    // last line without a newline, substr stops at the end of the text.
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
  }
  static std::string Columns(const std::string& label, const char* one, const char* two,
                             const char* total) {
    char line[160];
    std::snprintf(line, sizeof line, "%-24s %12s %12s %12s", label.c_str(), one, two, total);
    return line;
  }

  testing_support::TempDir dir_;
  std::ostringstream out_, err_, diagnostics_;
};

TEST_F(StatisticsCommandTest, ShowsBothScenesAndTheTotal) {
  SeedStore();
  ASSERT_EQ(ShowStatistics(DataDir(), out_, err_), kExitOk) << err_.str();
  EXPECT_EQ(err_.str(), "");
  // The total is 3723 + 15 = 3738 seconds, or 1:02:18.
  EXPECT_EQ(Row("Time played"), Columns("Time played", "1:02:03", "0:00:15", "1:02:18"));
  // 12345.4 + 100 = 12445.4, shown without its fraction.
  EXPECT_EQ(Row("Money earned"), Columns("Money earned", "12,345", "100", "12,445"));
  EXPECT_EQ(Row("Coffins laid"), Columns("Coffins laid", "12", "20", "32"));
  EXPECT_EQ(Row("Burials"), Columns("Burials", "5", "9", "14"));
  EXPECT_EQ(Row("Missions claimed"), Columns("Missions claimed", "3", "1", "4"));
  // The best minute of all is the better scene's, not a sum.
  EXPECT_EQ(Row("Best income per minute"), Columns("Best income per minute", "480", "96", "480"));
}

TEST_F(StatisticsCommandTest, AMissingOrUnreadableStoreIsAClearFailureThatChangesNothing) {
  EXPECT_EQ(ShowStatistics(DataDir(), out_, err_), kExitKeyAbsent);
  EXPECT_NE(err_.str().find("does not exist"), std::string::npos) << err_.str();
  // Looking for a store must not create its directory.
  EXPECT_FALSE(fs::exists(DataDir()));

  fs::create_directories(DataDir());
  // A run of one repeated byte cannot hold the header that a SQLite file starts with.
  const std::string garbage(4096, '\x5a');
  WriteBytes(StoreFile(), garbage);
  // Only the errors are cleared: out_ has to stay empty over both calls, as the last check shows.
  err_.str("");
  EXPECT_EQ(ShowStatistics(DataDir(), out_, err_), kExitStoreFailed);
  EXPECT_NE(err_.str().find(StoreFile().string()), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("left it as it is"), std::string::npos) << err_.str();
  EXPECT_EQ(ReadBytes(StoreFile()), garbage);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(DataDir())) ++files;
  EXPECT_EQ(files, 1);  // not moved aside, no journal beside it
  EXPECT_EQ(out_.str(), "");
}

TEST_F(StatisticsCommandTest, DamagedStatisticsAreSaidAndTheOtherSceneIsShown) {
  SeedStore();
  {
    auto store = Store(DataDir());
    // The JSON breaks off after the colon, so it cannot be parsed.
    store->SetString("Statistics", "{\"burials\":");
    store->SetString("Statistics.backup", "");
    store->Flush();
  }
  // Read once the store is closed, so that the comparison at the end covers the command alone.
  const std::string before = ReadBytes(StoreFile());
  EXPECT_EQ(ShowStatistics(DataDir(), out_, err_), kExitBadInput);
  EXPECT_NE(err_.str().find("\"Statistics\""), std::string::npos) << err_.str();
  // The damaged scene counts as 0, which leaves 0 + 9 = 9 in the total.
  EXPECT_EQ(Row("Burials"), Columns("Burials", "0", "9", "9"));
  EXPECT_EQ(ReadBytes(StoreFile()), before);
}

TEST_F(StatisticsCommandTest, ExportAndImportCarryThemAndImportRefusesDamagedOnes) {
  SeedStore();
  const std::string file = (dir_.Path() / "save.json").string();
  ASSERT_EQ(ExportSave(DataDir(), file, out_, err_), kExitOk) << err_.str();
  const std::string otherDir = (dir_.Path() / "other").string();
  ASSERT_EQ(ImportSave(otherDir, file, out_, err_), kExitOk) << err_.str();
  out_.str("");
  ASSERT_EQ(ShowStatistics(otherDir, out_, err_), kExitOk) << err_.str();
  EXPECT_EQ(Row("Burials"), Columns("Burials", "5", "9", "14"));

  // A file from a tool that leaves out the checksum: the import writes it.
  WriteBytes(file, R"({"NewStatistics": "{\"burials\":40}"})");
  ASSERT_EQ(ImportSave(otherDir, file, out_, err_), kExitOk) << err_.str();
  // Row returns the first match, so without this it would find the row of the earlier table.
  out_.str("");
  ASSERT_EQ(ShowStatistics(otherDir, out_, err_), kExitOk) << err_.str();
  // The file named only the second scene's statistics, so the first keeps its 5 burials from the
  // earlier import: 5 + 40 = 45.
  EXPECT_EQ(Row("Burials"), Columns("Burials", "5", "40", "45"));

  const std::string stored = ReadBytes(fs::path(otherDir) / SqliteSettingsStore::kFileName);
  // A negative count, a number where a string of JSON belongs, and a check value that does not fit
  // its text.
  for (const char* bad : {R"({"Statistics": "{\"burials\":-3}"})", R"({"Statistics": 12})",
                          R"({"Statistics": "{}", "Statistics.check": "fnv1a64:0"})"}) {
    WriteBytes(file, bad);
    err_.str("");
    EXPECT_EQ(ImportSave(otherDir, file, out_, err_), kExitBadInput) << bad;
    EXPECT_NE(err_.str().find("the statistics would not load"), std::string::npos) << err_.str();
  }
  // Three refused imports have left the store as the last good one made it, byte for byte.
  EXPECT_EQ(ReadBytes(fs::path(otherDir) / SqliteSettingsStore::kFileName), stored);
}

}  // namespace
}  // namespace app
