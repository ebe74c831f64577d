// Two programs on one data directory: while a game plays, a second game and the commands that
// write the store are refused with one line and change nothing; once the game is killed, the
// next start plays at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/FileBytes.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;
using testing_support::ProgramResult;
using testing_support::RunProgram;

// A headless game with no end of its own, killed by the test (and by an alarm after a minute
// should the test itself be stopped first).
class BackgroundGame {
 public:
  explicit BackgroundGame(const std::string& dataDir) {
    pid_ = fork();
    if (pid_ == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      alarm(60);  // survives exec
      execl(GameBinary().c_str(), GameBinary().c_str(), "--headless", "--data-dir", dataDir.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~BackgroundGame() { Kill(); }
  // Whether the game wrote its process id into the lock file within 20 s.
  bool HoldsLock(const std::string& lockFile) const {
    const std::string expected = std::to_string(pid_) + "\n";
    for (int i = 0; i < 400; ++i) {
      if (testing_support::ReadBytes(lockFile) == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

TEST(SecondGame, IsRefusedWhileAGamePlaysAndStartsOnceItIsKilled) {
  testing_support::TempDir dir;
  const std::string data = dir.Str() + "/data";
  const std::string exportFile = dir.Str() + "/game.json";
  std::ofstream(exportFile) << R"({"GameTime": 99.0})";

  BackgroundGame first(data);
  ASSERT_GT(first.Pid(), 0);
  ASSERT_TRUE(first.HoldsLock(data + "/quietacres.lock"));
  const std::string busy = "another Quiet Acres (process " + std::to_string(first.Pid()) +
                           ") is using the data directory " + data +
                           "; quit it first, or give another --data-dir\n";
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } refused[] = {
      {{"--headless", "--seconds", "1", "--data-dir", data}, 1, "quietacres: " + busy},
      {{"settings", "set", "GameTime", "5", "--data-dir", data}, 3, "nothing was written: " + busy},
      {{"save", "import", exportFile, "--data-dir", data}, 3, "nothing was written: " + busy},
  };
  for (const auto& c : refused) {
    const ProgramResult r = RunProgram(GameBinary(), c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
  // Reading stays open to everyone.
  EXPECT_EQ(RunProgram(GameBinary(), {"save", "export", "-", "--data-dir", data}).exitCode, 0);

  first.Kill();
  const ProgramResult next =
      RunProgram(GameBinary(), {"--headless", "--seconds", "1", "--data-dir", data});
  EXPECT_EQ(next.exitCode, 0) << next.err;
  const ProgramResult get =
      RunProgram(GameBinary(), {"settings", "get", "GameTime", "--data-dir", data});
  EXPECT_NE(get.out, "99.0\n") << "the refused import wrote nothing";
}

}  // namespace
