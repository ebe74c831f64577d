#pragma once
// Runs a program to its end and collects its exit status and output (for tests of the
// command line and whole-game runs of the real binary). Every run has a deadline: a program
// still running then is killed, and the result says so.
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;  // -signal when killed by a signal
  bool timedOut = false;  // killed at the deadline
  std::string out;
  std::string err;
};

struct RunLimits {
  double deadlineSeconds = 240.0;  // wall time after which the program is killed
  // Wall time after which the program is killed on purpose (a crash at a chosen moment);
  // exitCode is then -SIGKILL unless it ended before.
  std::optional<double> killAfterSeconds;
  // RLIMIT_FSIZE for the program, with SIGXFSZ ignored: a write past it fails with EFBIG, as
  // on a full disk.
  std::optional<long long> fileSizeLimit;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const RunLimits& limits = {});

// The game binary this test build belongs to.
inline std::string GameBinary() {
#ifdef QA_BINARY
  return QA_BINARY;
#else
  return "quietacres";
#endif
}

}  // namespace testing_support
