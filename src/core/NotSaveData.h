#pragma once
// Payload records that are never saved.
class NotSaveData {
 public:
  // Who caused an event and which object is meant to react; a listener acts only on payloads
  // whose receiveID is its own id.
  struct EventIdentity {
    int senderID = 0;
    int receiveID = 0;
    EventIdentity() = default;
    EventIdentity(int senderID, int receiveID) : senderID(senderID), receiveID(receiveID) {}
  };
};
