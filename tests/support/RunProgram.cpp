#include "RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

void StartChild(const std::string& program, std::vector<char*>& argv, int out, int err,
                const RunLimits& limits) {
  dup2(out, 1);
  dup2(err, 2);
  if (limits.fileSizeLimit) {
    signal(SIGXFSZ, SIG_IGN);  // stays ignored across exec
    const rlimit size{static_cast<rlim_t>(*limits.fileSizeLimit),
                      static_cast<rlim_t>(*limits.fileSizeLimit)};
    setrlimit(RLIMIT_FSIZE, &size);
  }
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Milliseconds until the next moment the child must be killed at, or -1 for none.
int MillisecondsLeft(Clock::time_point start, const RunLimits& limits, bool& deadline) {
  double until = limits.deadlineSeconds;
  deadline = true;
  if (limits.killAfterSeconds && *limits.killAfterSeconds < until) {
    until = *limits.killAfterSeconds;
    deadline = false;
  }
  const double spent = std::chrono::duration<double>(Clock::now() - start).count();
  return static_cast<int>(std::max(0.0, (until - spent) * 1000.0));
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const RunLimits& limits) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    StartChild(program, argv, outPipe[1], errPipe[1], limits);
  }
  close(outPipe[1]);
  close(errPipe[1]);

  ProgramResult result;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  bool killed = false;
  char buffer[4096];
  while (open > 0) {
    bool deadline = false;
    const int wait = killed ? -1 : MillisecondsLeft(start, limits, deadline);
    const int ready = poll(fds, 2, wait);
    if (ready < 0) break;
    if (ready == 0) {
      // Killing closes the pipes (unless the program left children holding them).
      kill(pid, SIGKILL);
      killed = true;
      result.timedOut = deadline;
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return result;
}

}  // namespace testing_support
