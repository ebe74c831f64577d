#pragma once
// The entries of the event bus: each key carries either plain actions or actions taking one
// payload of a fixed type.
#include <typeindex>
#include <vector>

#include "core/EventAction.h"

class IEventInfo {
 public:
  virtual ~IEventInfo() = default;
  // The payload type the entry's actions take (void for plain actions).
  virtual std::type_index PayloadType() const = 0;
};

class EventInfo : public IEventInfo {
 public:
  std::vector<EventAction<>> actions;
  std::type_index PayloadType() const override { return typeid(void); }
};

template <class T>
class EventInfoOf : public IEventInfo {
 public:
  std::vector<EventAction<T>> actions;
  std::type_index PayloadType() const override { return typeid(T); }
};
