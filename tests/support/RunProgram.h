#pragma once
// Runs a program to its end and collects its exit status and output (for tests of the
// command line and whole-game runs of the real binary).
#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;  // -signal when killed by a signal
  std::string out;
  std::string err;
};

// How long a program may run before it is killed (a sanitizer build's whole game included).
inline constexpr std::chrono::seconds kProgramDeadline{240};

// Runs program with args to its end, or kills it at kProgramDeadline.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args);

// The game binary this test build belongs to.
inline std::string GameBinary() {
#ifdef QA_BINARY
  return QA_BINARY;
#else
  return "quietacres";
#endif
}

}  // namespace testing_support
