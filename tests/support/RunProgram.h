#pragma once
// Runs a program to its end and collects its exit status and output (for tests of the
// command line and whole-game runs of the real binary).
//
// Every run has a deadline. The program runs in a process group of its own; when it overruns,
// the whole group is killed and the test fails naming the command line and the time it was
// given (see SetMissedDeadlineObserver). Output is read until the program has exited and a short
// grace for its last words has passed, not until every pipe closes: a helper it forked (a D-Bus
// daemon, an X server) may keep a pipe open for ever. Whatever is left of its group when it exits
// is killed too.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;  // -signal when killed by a signal
  std::string out;
  std::string err;
  bool timedOut = false;  // killed at its deadline (err ends saying so)
};

// Long enough for a ten-minute headless game under the sanitizers on a loaded machine, well
// inside CTest's own limit for a test.
inline constexpr std::chrono::seconds kProgramDeadline{150};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds deadline = kProgramDeadline);

// The same with more to say about the run.
struct RunLimits {
  double deadlineSeconds = 240.0;  // wall time after which the program is killed (a failure)
  // Wall time after which the program is killed on purpose (a crash at a chosen moment);
  // exitCode is then -SIGKILL unless it ended before. Not a missed deadline.
  std::optional<double> killAfterSeconds;
  // RLIMIT_FSIZE for the program, in bytes (rounded down to 512-byte blocks), with SIGXFSZ
  // ignored: a write past it fails with EFBIG, as on a full disk.
  std::optional<long long> fileSizeLimit;
};
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const RunLimits& limits);

// The program and its arguments as one line, for messages.
std::string CommandLineText(const std::string& program, const std::vector<std::string>& args);

// Told of every program killed at its deadline, with a line saying what ran and how long it
// was given. The test programs fail the running test there (MissedDeadlineFailure.cpp).
using MissedDeadlineObserver = void (*)(const std::string& what);
void SetMissedDeadlineObserver(MissedDeadlineObserver observer);
void ReportMissedDeadline(const std::string& what);

// The game binary this test build belongs to.
inline std::string GameBinary() {
#ifdef QA_BINARY
  return QA_BINARY;
#else
  return "quietacres";
#endif
}

}  // namespace testing_support
