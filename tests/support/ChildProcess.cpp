#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "RunProgram.h"

namespace testing_support {
namespace {

// In the forked child: moves the descriptors into place and runs the program. Only
// async-signal-safe calls between fork and exec.
[[noreturn]] void BecomeProgram(const std::string& program, char* const* argv,
                                const ChildProcess::Descriptors& descriptors, pid_t parent) {
  setpgid(0, 0);
  // A test program that dies (killed at CTest's limit) takes the program with it.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);  // it died before the wish was made
  const int devNull = open("/dev/null", O_RDONLY);
  if (devNull >= 0) dup2(devNull, 0);
  // Out of the way first, so that one target number is not another's source.
  int parked[16];
  const std::size_t n = descriptors.size() < 16 ? descriptors.size() : 16;
  for (std::size_t i = 0; i < n; ++i) parked[i] = fcntl(descriptors[i].first, F_DUPFD_CLOEXEC, 64);
  for (std::size_t i = 0; i < n; ++i)
    dup2(parked[i], descriptors[i].second);  // dup2 clears CLOEXEC
  execvp(program.c_str(), argv);
  _exit(127);
}

}  // namespace

ChildProcess ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                                 const Descriptors& descriptors) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) BecomeProgram(program, argv.data(), descriptors, parent);
  setpgid(pid, pid);  // also here, so the group exists before the parent may signal it
  return ChildProcess(pid);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  KillGroup();
  Reap();
}

bool ChildProcess::Exited() const {
  if (pid_ <= 0) return true;
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
  return info.si_pid == pid_;
}

void ChildProcess::KillGroup() const {
  if (pid_ > 0) kill(-pid_, SIGKILL);
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (pid_ <= 0) return -1;
  kill(-pid_, SIGTERM);
  const auto until = std::chrono::steady_clock::now() + grace;
  while (!Exited() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  KillGroup();
  return Reap();
}

int ChildProcess::Reap() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
}

int AwaitForkedChild(pid_t child, std::chrono::milliseconds deadline, const std::string& what) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (done == 0) {
    ReportMissedDeadline("killed " + what + " after its deadline of " +
                         std::to_string(deadline.count()) + " ms");
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  return status;
}

}  // namespace testing_support
