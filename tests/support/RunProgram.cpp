/*
 * Runs a program under a time limit and collects its output, error text and exit status. The
 * overload taking RunLimits does the work: it starts the child with a pipe on each output, then
 * loops, reading both pipes and watching the clock, until both are closed and the child has ended.
 * The child's exit, a requested crash or the deadline kills the group once and starts a short last
 * reading period. Only after the loop is the child reaped and a missed deadline passed to the
 * observer.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>

#include "ChildProcess.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// After the program has exited, what is still in the pipes is read for this long at most.
constexpr std::chrono::milliseconds kLastWords{2000};
constexpr int kPollMs = 20;

// Reads what is ready on the open pipes; a pipe at its end is closed and marked -1.
void ReadReady(pollfd (&fds)[2], std::string* (&sinks)[2]) {
  // poll skips an fd of -1, so with both pipes closed this is just a 20 ms pause while the loop
  // waits for the child to end.
  if (poll(fds, 2, kPollMs) <= 0) return;
  char buffer[4096];
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0) {
      sinks[i]->append(buffer, static_cast<std::size_t>(n));
    } else {
      close(fds[i].fd);
      fds[i].fd = -1;
    }
  }
}

MissedDeadlineObserver& Observer() {
  // Kept inside a function so that a static initialiser in another file can set it, whatever the
  // order of start-up.
  static MissedDeadlineObserver observer = nullptr;
  return observer;
}

}  // namespace

void SetMissedDeadlineObserver(MissedDeadlineObserver observer) { Observer() = observer; }

void ReportMissedDeadline(const std::string& what) {
  if (Observer()) Observer()(what);
}

std::string CommandLineText(const std::string& program, const std::vector<std::string>& args) {
  std::string line = program;
  for (const auto& a : args) line += (a.find(' ') == std::string::npos ? " " + a : " '" + a + "'");
  return line;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds deadline) {
  RunLimits limits;
  limits.deadlineSeconds = std::chrono::duration<double>(deadline).count();
  return RunProgram(program, args, limits);
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const RunLimits& limits) {
  // A file-size limit is set by a shell between us and the program: the limit and the ignored
  // SIGXFSZ both survive its exec.
  std::string run = program;
  std::vector<std::string> runArgs = args;
  if (limits.fileSizeLimit) {
    // ulimit -f counts in blocks of 512 bytes, and the division rounds down: 1000 bytes becomes 1
    // block.
    const long long blocks = *limits.fileSizeLimit / 512;
    run = "/bin/sh";
    // The program's path becomes $0 and its arguments $@, so the shell does not parse them; exec
    // keeps the process id that ChildProcess watches.
    runArgs = {"-c", "ulimit -f " + std::to_string(blocks) + "; trap '' XFSZ; exec \"$0\" \"$@\"",
               program};
    runArgs.insert(runArgs.end(), args.begin(), args.end());
  }
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  ChildProcess child = ChildProcess::Start(run, runArgs, {{outPipe[1], 1}, {errPipe[1], 2}});
  // Our copies of the write ends must go, or the pipes would never reach their end.
  close(outPipe[1]);
  close(errPipe[1]);

  ProgramResult result;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  const Clock::time_point start = Clock::now();
  const auto after = [start](double seconds) {
    return start +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  const Clock::time_point killAt = after(limits.deadlineSeconds);
  const Clock::time_point crashAt =
      limits.killAfterSeconds ? after(*limits.killAfterSeconds) : Clock::time_point::max();
  Clock::time_point stopReading = Clock::time_point::max();
  while (fds[0].fd >= 0 || fds[1].fd >= 0 || !child.Exited()) {
    const Clock::time_point now = Clock::now();
    if (now >= stopReading) break;
    // The earlier of the two times decides: a crash at 2 s under a 10 s deadline is no timeout,
    // but a crash set for 10 s under a 5 s deadline never happens and the run times out.
    const bool crashNow = now >= crashAt && crashAt < killAt;  // the crash the test asked for
    if (stopReading == Clock::time_point::max() && (child.Exited() || crashNow)) {
      child.KillGroup();  // it, or helpers it left behind
      stopReading = now + kLastWords;
    } else if (stopReading == Clock::time_point::max() && now >= killAt) {
      result.timedOut = true;
      child.KillGroup();
      stopReading = now + kLastWords;
    }
    ReadReady(fds, sinks);
  }
  // A pipe is still open here only when the last reading period ran out, as when a process outside
  // the group holds its write end.
  for (const pollfd& f : fds)
    if (f.fd >= 0) close(f.fd);
  result.exitCode = child.Reap();
  if (result.timedOut) {
    const std::string what = "killed after its deadline of " +
                             std::to_string(std::llround(limits.deadlineSeconds * 1000.0)) +
                             " ms: " + CommandLineText(program, args);
    ReportMissedDeadline(what + "\nits standard error until then:\n" + result.err);
    result.err += "\n" + what + "\n";
  }
  return result;
}

}  // namespace testing_support
