#pragma once
// A move-only callable holder that never touches the heap: the callable lives in a fixed
// buffer inside the object. Tween callbacks use it so that a warm tween pool allocates
// nothing (libstdc++'s std::function keeps only 16 bytes inline and allocates beyond that).
//
// A callable larger than the buffer is a compile error, not a silent allocation: capture a
// pointer or an id instead of whole objects. A std::function (32 bytes) fits, so code that
// already holds one can hand it over; an empty std::function or null pointer gives an empty
// holder. Moving a holder moves its callable and cannot fail; a callable whose move throws
// (a const std::string capture copies) ends the program if it does (only when out of memory).
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Room for the captures of one callback, in bytes: a pointer plus a std::function, or six
// pointers.
inline constexpr std::size_t kInlineFunctionCapacity = 48;

template <class Signature, std::size_t Capacity = kInlineFunctionCapacity>
class InlineFunction;

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace detail

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}

  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, InlineFunction> &&
           std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
      InlineFunction(F&& f) {  // NOLINT: implicit, so lambdas convert at the call site
    using D = std::decay_t<F>;
    static_assert(sizeof(D) <= Capacity,
                  "callback captures too much to store inline: capture a pointer or an id");
    static_assert(alignof(D) <= alignof(std::max_align_t), "callback is over-aligned");
    static_assert(std::is_move_constructible_v<D>, "callback must be movable");
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                  detail::IsStdFunction<D>::value) {
      if (!f) return;
    }
    ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    ops_ = &kOps<D>;
  }

  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }

  // Calls the callable; calling an empty holder is a programming error (checked by callers).
  R operator()(Args... args) const { return ops_->invoke(storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (!ops_) return;
    ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*invoke)(void* self, Args&&... args);
    void (*relocate)(void* to, void* from) noexcept;
    void (*destroy)(void* self) noexcept;
  };

  template <class D>
  static constexpr Ops kOps{
      [](void* self, Args&&... args) -> R {
        return std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...);
      },
      [](void* to, void* from) noexcept {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* self) noexcept { static_cast<D*>(self)->~D(); },
  };

  void TakeFrom(InlineFunction& other) noexcept {
    if (!other.ops_) return;
    other.ops_->relocate(storage_, other.storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  // First, so that testing for a callable touches the memory it starts in.
  const Ops* ops_ = nullptr;
  // Mutable so that a const holder can call a callable with state (a mutable lambda), as
  // std::function does.
  alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
};

}  // namespace engine
