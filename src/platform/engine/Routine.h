#pragma once
// Routines: behaviour operations that wait across frames, written as C++ coroutines.
//
//     Routine GameManager::InitHit() {
//       while (state != ININIT) co_await WaitForSeconds(0.5f);
//       InitGame();
//     }
//     ...  StartRoutine(InitHit());
//
// A started routine runs at once up to its first wait, then resumes in the frame's routine
// pass (after the delayed invocations) once its wait is over. Routines stop when their
// behaviour's object is deactivated or destroyed. Waits use scaled game time.
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, Frame, Until };
    Wait wait = Wait::None;
    double wakeTime = 0.0;        // Seconds: game time to resume at
    long long wakeFrame = 0;      // Frame: frame count to resume at
    std::function<bool()> until;  // Until: resume when true

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  promise_type& Promise() { return handle_.promise(); }
  void Resume() {
    handle_.promise().wait = promise_type::Wait::None;
    handle_.resume();
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits this many seconds of game time (0 or less: until the next frame's routine pass).
struct WaitForSeconds {
  // A constructor, not an aggregate, so that compilers without C++20's parenthesised
  // aggregates (clang-tidy's) read WaitForSeconds(0.5f) too.
  constexpr explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::promise_type::Wait::Until;
    h.promise().until = predicate;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
