#pragma once
// A small map that remembers insertion order (the grave pits are ticked in the order they
// were built). Lookups are linear: these maps hold at most a few dozen entries.
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return Find(key) != nullptr; }
  V* Find(const K& key) {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const V* Find(const K& key) const {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  // Adds at the end, or replaces the value of an existing key in place.
  void Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return;
    }
    entries_.emplace_back(key, std::move(value));
  }
  bool Remove(const K& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};
