/*
 * Brings up an Xvfb server for a test and runs programs on it. The constructor gives the server a
 * log file and a pipe, then blocks until a display number arrives or the wait fails; the outcome
 * is either a name or an error text, so Ready has to be asked before Name is used.
 * RunOnVirtualDisplay does this and keeps the server alive for just the one run.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// A loaded machine can take its time to bring up a software X server.
constexpr std::chrono::seconds kServerStart{30};
constexpr std::chrono::milliseconds kServerStop{3000};

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The display number the server writes on its -displayfd pipe when it is ready ("" if it
// does not within the time it is given).
std::string ReadDisplayNumber(int fd, const ChildProcess& server) {
  std::string text;
  const Clock::time_point until = Clock::now() + kServerStart;
  // The newline marks the number as complete, since it may come in pieces: "1" and then "07\n"
  // give "107".
  while (text.find('\n') == std::string::npos && Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    // Waiting in 50 ms slices notices a dead server long before the 30 s are up. The exit is
    // checked only when nothing is waiting to be read, so a number written just before it is not
    // lost.
    if (poll(&p, 1, 50) <= 0) {
      if (server.Exited()) break;
      continue;
    }
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t end = text.find('\n');
  // Digits without their newline are dropped, as they may be only part of a number.
  return end == std::string::npos || end == 0 ? "" : text.substr(0, end);
}

}  // namespace

bool VirtualDisplay::Available() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return true;
  return false;
}

VirtualDisplay::VirtualDisplay(int width, int height) {
  // A writable array, because mkstemp puts the real name in place of the X's.
  char logTemplate[] = "/tmp/qa-xvfb-XXXXXX";
  const int log = mkstemp(logTemplate);
  int ready[2];
  if (log < 0 || pipe2(ready, O_CLOEXEC) != 0) {
    error_ = "cannot make the virtual display's log or pipe";
    if (log >= 0) close(log);
    return;
  }
  logPath_ = logTemplate;
  const std::vector<std::string> args = {
      "-displayfd",
      "3",
      "-screen",
      "0",
      std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-nolisten",
      "tcp"};
  // The server's output and errors both go to the log, and the pipe's write end becomes descriptor
  // 3, the one named after -displayfd.
  server_ = std::make_unique<ChildProcess>(
      ChildProcess::Start("Xvfb", args, {{log, 1}, {log, 2}, {ready[1], 3}}));
  close(log);
  // While this process held its own copy of the write end, the reader could not see end of file
  // when the server dies.
  close(ready[1]);
  const std::string number = ReadDisplayNumber(ready[0], *server_);
  close(ready[0]);
  if (number.empty()) {
    // The log's text is copied into the message because the destructor deletes the file.
    error_ = "the virtual display did not come up within " + std::to_string(kServerStart.count()) +
             " s (" + CommandLineText("Xvfb", args) + "); its log:\n" + FileText(logPath_);
    return;
  }
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (server_) server_->Stop(kServerStop);
  if (!logPath_.empty()) unlink(logPath_.c_str());
}

ProgramResult RunOnVirtualDisplay(int width, int height, const std::string& program,
                                  const std::vector<std::string>& args,
                                  const std::vector<std::string>& env,
                                  std::chrono::milliseconds deadline) {
  VirtualDisplay display(width, height);
  if (!display.Ready()) {
    ADD_FAILURE() << display.Error();
    return ProgramResult{};
  }
  // env takes assignments up to the first word without "=", then the program: DISPLAY=:5 LANG=C
  // game --flag. A DISPLAY in the caller's list comes later and replaces this one.
  std::vector<std::string> envArgs = {"DISPLAY=" + display.Name()};
  envArgs.insert(envArgs.end(), env.begin(), env.end());
  envArgs.push_back(program);
  envArgs.insert(envArgs.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/env", envArgs, deadline);
}

std::string AsanOptionsWithoutLeakCheck() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The colon is added only after existing options: "a=1" gives "ASAN_OPTIONS=a=1:detect_leaks=0".
  // Coming last, the switch overrides an earlier detect_leaks.
  return std::string("ASAN_OPTIONS=") + (asan ? asan : "") + (asan && *asan ? ":" : "") +
         "detect_leaks=0";
}

}  // namespace testing_support
