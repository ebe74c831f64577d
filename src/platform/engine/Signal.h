#pragma once
// A list of handlers raised in the order they were added (joystick events, button clicks).
//
// Add returns a handle for Remove. Handlers may add or remove handlers, or clear the list,
// while it is being raised: a removed handler is skipped if it has not run yet, a handler
// added during a raise first runs on the next one. Entries are only erased or appended
// between raises, so the handler that is running is never moved or destroyed under itself.
// Raising allocates nothing.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using SignalHandle = int;  // 0 is never a valid handle

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  SignalHandle Add(Handler handler) {
    SignalHandle id = nextId_++;
    (raising_ > 0 ? added_ : entries_).push_back({id, std::move(handler), true});
    return id;
  }

  void Remove(SignalHandle id) {
    for (auto* list : {&entries_, &added_})
      for (Entry& e : *list)
        if (e.id == id) e.live = false;
    Tidy();
  }

  void Clear() {
    for (Entry& e : entries_) e.live = false;
    added_.clear();
    Tidy();
  }

  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (entries_[i].live) entries_[i].run(args...);
    --raising_;
    Tidy();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.live ? 1 : 0;
    for (const Entry& e : added_) n += e.live ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    SignalHandle id;
    Handler run;
    bool live;
  };

  void Tidy() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    for (Entry& e : added_)
      if (e.live) entries_.push_back(std::move(e));
    added_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // added while raising
  int raising_ = 0;
  SignalHandle nextId_ = 1;
};

}  // namespace engine
