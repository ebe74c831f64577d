#pragma once
// An action registered on the event bus: a receiver object and one of its methods. Two
// actions made separately from the same receiver and method are equal, so a listener can
// remove what it registered without keeping a handle.
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>

namespace detail {
// Enough room for any member-function pointer (two words on the Itanium ABI).
using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
}  // namespace detail

template <class... Args>
class EventAction {
 public:
  template <class R>
  static EventAction Of(R* receiver, void (R::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(detail::MethodBytes));
    EventAction a;
    a.receiver_ = receiver;
    a.receiverType_ = std::type_index(typeid(R));
    std::memcpy(a.method_.data(), &method, sizeof(method));
    a.call_ = [receiver, method](Args... args) { (receiver->*method)(args...); };
    return a;
  }

  void operator()(Args... args) const { call_(args...); }
  bool operator==(const EventAction& o) const {
    return receiver_ == o.receiver_ && receiverType_ == o.receiverType_ && method_ == o.method_;
  }

 private:
  EventAction() = default;
  const void* receiver_ = nullptr;
  std::type_index receiverType_ = std::type_index(typeid(void));
  detail::MethodBytes method_{};
  std::function<void(Args...)> call_;
};
