// One holder at a time for a data directory, released however the holder ends; and what the
// lock and the store create is private to the player.
#include "platform/backend/DataDirLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/backend/SqliteSettingsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using backend::DataDirLock;

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

TEST(DataDirLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  testing_support::TempDir dir;
  const fs::path data = dir.Path() / "data";
  std::string error;
  auto first = DataDirLock::Take(data, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(first->Locked());

  EXPECT_FALSE(DataDirLock::Take(data, error));
  EXPECT_EQ(error, "another Quiet Acres (process " + std::to_string(getpid()) +
                       ") is using the data directory " + data.string() +
                       "; quit it first, or give another --data-dir");

  first.reset();
  error.clear();
  EXPECT_TRUE(DataDirLock::Take(data, error)) << error;
}

// A lock file left by a game that was killed names a process that is gone: it blocks nothing.
TEST(DataDirLock, ALeftoverLockFileDoesNotBlock) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.Path() / DataDirLock::kFileName, "999999\n");
  std::string error;
  auto lock = DataDirLock::Take(dir.Path(), error);
  ASSERT_TRUE(lock) << error;
  EXPECT_TRUE(lock->Locked());
  EXPECT_EQ(testing_support::ReadBytes(dir.Path() / DataDirLock::kFileName),
            std::to_string(getpid()) + "\n");
}

// Under the usual umask (022) a new data directory is 0700 and the store and its journal
// files 0600, whichever of the lock and the store makes them first.
TEST(DataDirLock, TheDataDirectoryAndTheStoreArePrivate) {
  const mode_t umaskBefore = umask(022);
  for (const bool lockFirst : {true, false}) {
    testing_support::TempDir dir;
    const fs::path data = dir.Path() / "parent" / "data";
    std::string error;
    std::unique_ptr<DataDirLock> lock;
    if (lockFirst) lock = DataDirLock::Take(data, error);
    std::ostringstream diagnostics;
    auto store = backend::SqliteSettingsStore::Open(data, diagnostics).store;
    store->SetString("data", "{}");
    store->Flush();
    EXPECT_EQ(ModeOf(data), 0700u) << lockFirst;
    EXPECT_EQ(ModeOf(data.parent_path()), 0755u) << "parents as the umask says";
    for (const auto& entry : fs::directory_iterator(data))
      EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
    EXPECT_TRUE(fs::exists(data / "settings.db-wal"));
  }
  umask(umaskBefore);
}

}  // namespace
