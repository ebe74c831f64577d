// Files the program writes for the player (an export, the level map) are replaced whole, and
// only when the name holds a regular file: whatever else is planted there is left alone.
#include "platform/backend/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// One state of the target's name before the write. The plant function sets it up, replaced tells
// whether ReplaceFile has to succeed, and what also supplies the test's name.
struct PlantCase {
  const char* what;
  std::function<void(const fs::path& dir, const fs::path& target)> plant;
  bool replaced;
};

class ReplaceFileAt : public ::testing::TestWithParam<PlantCase> {
 protected:
  testing_support::TempDir dir_;
};

INSTANTIATE_TEST_SUITE_P(
    Targets, ReplaceFileAt,
    ::testing::Values(
        PlantCase{"nothing", [](const fs::path&, const fs::path&) {}, true},
        PlantCase{"a regular file",
                  [](const fs::path&, const fs::path& target) { WriteBytes(target, "old"); }, true},
        PlantCase{"a link planted at the old temporary name",
                  [](const fs::path& dir, const fs::path& target) {
                    // New bytes written through out.json.partial would land in the victim file,
                    // whose content the test compares afterwards.
                    fs::create_symlink(dir / "victim", target.string() + ".partial");
                  },
                  true},
        PlantCase{"a symbolic link to another file",
                  [](const fs::path& dir, const fs::path& target) {
                    fs::create_symlink(dir / "victim", target);
                  },
                  false},
        PlantCase{"a dangling symbolic link",
                  [](const fs::path& dir, const fs::path& target) {
                    // The link leads to a name that does not exist, so a check that followed it
                    // would take the target for free.
                    fs::create_symlink(dir / "nowhere", target);
                  },
                  false},
        PlantCase{"a directory",
                  [](const fs::path&, const fs::path& target) { fs::create_directory(target); },
                  false},
        PlantCase{"a named pipe",
                  [](const fs::path&, const fs::path& target) {
                    // Opening a pipe for writing normally blocks until a reader comes, so a
                    // ReplaceFile that opened the target before looking at its type would hang
                    // here.
                    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
                  },
                  false}),
    [](const ::testing::TestParamInfo<PlantCase>& info) {
      // GoogleTest does not accept spaces in the names of parameterized tests, so "a regular file"
      // becomes "aregularfile".
      std::string name;
      for (const char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

TEST_P(ReplaceFileAt, ReplacesOnlyARegularFileAndLeavesNoTemporary) {
  const fs::path target = dir_.Path() / "out.json";
  // Written before the planting, so that the links to it have a real file behind them.
  WriteBytes(dir_.Path() / "victim", "the player's other file");
  GetParam().plant(dir_.Path(), target);
  // symlink_status does not follow links. With status, a link to the victim would be recorded as a
  // regular file, and its replacement by one would go unnoticed.
  const auto before = fs::symlink_status(target).type();

  std::string error;
  EXPECT_EQ(backend::ReplaceFile(target.string(), "new", error), GetParam().replaced) << error;

  EXPECT_EQ(ReadBytes(dir_.Path() / "victim"), "the player's other file");
  if (GetParam().replaced) {
    EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
    EXPECT_EQ(ReadBytes(target), "new");
  } else {
    EXPECT_EQ(fs::symlink_status(target).type(), before);
    EXPECT_EQ(error.find("cannot write " + target.string() + ": it is "), 0u) << error;
  }
  // The temporary files looked for carry the target's name after a dot, as in ".out.json." plus a
  // suffix. None may remain after a refusal either.
  for (const auto& entry : fs::directory_iterator(dir_.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".out.json."), std::string::npos)
        << "left behind: " << entry.path();
}

TEST(ReplaceFile, ADeviceIsNeverReplaced) {
  std::string error;
  EXPECT_FALSE(backend::ReplaceFile("/dev/null", "x", error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // A test run as root has the rights to replace the device, so the return value alone would not
  // prove that it is still there.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(ReplaceFile, AReplacedFileKeepsItsPermissions) {
  testing_support::TempDir dir;
  const fs::path target = dir.Path() / "map.png";
  WriteBytes(target, "old");
  // Narrowed to the owner alone: the new content must not become readable by more users than the
  // old file was.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  std::string error;
  ASSERT_TRUE(backend::ReplaceFile(target.string(), "new", error)) << error;
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
