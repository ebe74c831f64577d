#pragma once
// A virtual X server (Xvfb) of the test's own for the window tests. The server picks a free
// display number itself and reports it (-displayfd), so tests running side by side never race
// for one the way a guessed number does. It ends with the object.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "RunProgram.h"

namespace testing_support {

class VirtualDisplay {
 public:
  // False where Xvfb is not installed (the window tests are skipped then).
  static bool Available();

  // Starts a server with one screen of width x height pixels and waits for it to be ready.
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();

  bool Ready() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }  // ":N"
  const std::string& Error() const { return error_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
  std::string error_;
  std::string logPath_;
};

// Runs `program` with DISPLAY set to a fresh virtual display of width x height (fails the test
// and returns a result with exit code -1 when the server does not come up). env: NAME=VALUE.
ProgramResult RunOnVirtualDisplay(int width, int height, const std::string& program,
                                  const std::vector<std::string>& args,
                                  const std::vector<std::string>& env = {},
                                  std::chrono::milliseconds deadline = kProgramDeadline);

// ASAN_OPTIONS as given, with the leak check off. Windowed runs need it: the X11, D-Bus and GL
// driver libraries keep allocations to the end, some in driver modules unloaded before the
// check can name them. The game's own code is leak-checked by the headless runs.
std::string AsanOptionsWithoutLeakCheck();

}  // namespace testing_support
