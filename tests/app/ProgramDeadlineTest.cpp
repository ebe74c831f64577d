// The programs tests start cannot hang a test: one that overruns is killed with its process
// group at its deadline and the test fails saying what ran; one that leaves a helper holding
// its output pipe open is done when it exits, not when the helper lets go.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "support/RunProgram.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// True while the process runs (a zombie waiting for its reaper has ended).
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  return stat >> pidText >> name >> state && state != "Z";
}

TEST(ProgramDeadline, AProgramThatOverrunsIsKilledWithItsHelpersAndTheTestFailsNamingIt) {
  ProgramResult r;
  const Clock::time_point start = Clock::now();
  EXPECT_NONFATAL_FAILURE(
      r = RunProgram("/bin/sh", {"-c", "sleep 60 & echo $!; sleep 60"},
                     std::chrono::milliseconds(300)),
      "killed after its deadline of 300 ms: /bin/sh -c 'sleep 60 & echo $!; sleep 60'");
  EXPECT_LT(SecondsSince(start), 10.0);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.exitCode, -SIGKILL);
  const pid_t helper = std::stoi(r.out);
  for (int i = 0; i < 100 && Running(helper); ++i) usleep(20000);
  EXPECT_FALSE(Running(helper)) << "the helper in its group outlived it";
}

TEST(ProgramDeadline, AHelperKeepingThePipesOpenDoesNotHoldTheTest) {
  struct Case {
    const char* what;
    const char* script;  // prints the helper's process id first
    bool helperKilled;
  };
  // The helper in the program's group is killed with it; one that left the group (as a
  // daemon does) is left to the test, which stops reading once the program has gone.
  const Case cases[] = {
      {"in its group", "sleep 60 & echo $!; echo said; exit 3", true},
      {"in a session of its own", "setsid sleep 60 & echo $!; sleep 0.2; echo said; exit 3", false},
  };
  for (const Case& c : cases) {
    const Clock::time_point start = Clock::now();
    const ProgramResult r = RunProgram("/bin/sh", {"-c", c.script}, std::chrono::seconds(60));
    EXPECT_LT(SecondsSince(start), 10.0) << c.what;
    EXPECT_FALSE(r.timedOut) << c.what;
    EXPECT_EQ(r.exitCode, 3) << c.what;
    EXPECT_NE(r.out.find("said\n"), std::string::npos) << c.what << ": " << r.out;
    const pid_t helper = std::stoi(r.out);
    for (int i = 0; i < 100 && c.helperKilled && Running(helper); ++i) usleep(20000);
    EXPECT_EQ(Running(helper), !c.helperKilled) << c.what;
    kill(helper, SIGKILL);
  }
}

TEST(ProgramDeadline, AProgramThatCannotBeStartedExitsWith127) {
  const ProgramResult r = RunProgram("/no/such/program", {});
  EXPECT_EQ(r.exitCode, 127);
  EXPECT_FALSE(r.timedOut);
}

}  // namespace
