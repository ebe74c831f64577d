#pragma once
// A program started by a test in a process group of its own, so that it and every helper it
// forks can be ended together. The test owns it: when the object goes away an unfinished
// program is killed with its group and reaped.
#include <sys/types.h>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ChildProcess {
 public:
  // Descriptors the program gets: {descriptor of ours, number it has in the program}.
  // Standard input is /dev/null unless given; nothing else of ours is inherited.
  using Descriptors = std::vector<std::pair<int, int>>;

  // Starts `program` (looked up on PATH when it has no slash). Throws when it cannot fork;
  // a program that cannot be executed exits with status 127.
  static ChildProcess Start(const std::string& program, const std::vector<std::string>& args,
                            const Descriptors& descriptors);

  ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  // True once the program itself has ended (it is not reaped yet, so its group id stays its own).
  bool Exited() const;
  // SIGKILL to the program's whole group.
  void KillGroup() const;
  // SIGTERM to the group, up to `grace` for it to end, then SIGKILL; returns the exit code.
  int Stop(std::chrono::milliseconds grace);
  // Waits for the program to end and returns its exit status, -signal when killed by one.
  int Reap();

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_;
};

// For a test that forks itself: waits up to `deadline` for the child to end; past it the
// child is killed, the miss is reported naming `what` (ReportMissedDeadline), and the status
// of the kill is returned.
int AwaitForkedChild(pid_t child, std::chrono::milliseconds deadline, const std::string& what);

}  // namespace testing_support
