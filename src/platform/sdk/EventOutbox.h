#pragma once
// Where the stand-in event tracker keeps what it was sent: every event with its map, the game
// time and the local time, in order. The SQLite outbox (platform/backend) keeps it in the
// settings store's database.
#include <string>
#include <vector>

#include "platform/engine/EventTracker.h"

namespace sdk {

struct OutboxEvent {
  std::string name;
  engine::EventValues values;
  double gameTime = 0.0;  // seconds of game time since launch, to the millisecond
  std::string localTime;  // "YYYY-MM-DD HH:MM:SS", the device's local clock
};

class EventOutbox {
 public:
  virtual ~EventOutbox() = default;
  // False with a reason when the event could not be stored (the caller keeps it).
  virtual bool Append(const OutboxEvent& event, std::string& error) = 0;
  // Every stored event, oldest first. False with a reason when the outbox cannot be read;
  // rows that cannot be read are kept with an empty map and described in error.
  virtual bool ReadAll(std::vector<OutboxEvent>& events, std::string& error) const = 0;
};

}  // namespace sdk
