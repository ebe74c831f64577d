#pragma once
// Writes and reads the saved record as JSON text under the current scene's data key
// ("data" in scene ONE, "Newdata" in scene TWO; the scene is GameManager::Instance's).
#include <optional>
#include <string>

#include "core/GameData.h"
#include "core/SaveChecksum.h"

class JSONTool {
 public:
  // The text a save stored and its checksum, worked out once for the record and its backups.
  struct Saved {
    const std::string& text;
    SaveChecksum::Text checksum;
  };
  // Serialises the record and stores it under the data key with its checksum under the check
  // key; returns both. The caller flushes (GameData::SaveData, with the backups).
  static Saved Save(GameData& record);
  // The stored record, or nullopt with a description in error when the key is absent, its
  // text does not match its stored checksum, or it is not a readable record. A record stored
  // without a checksum (by an older version of the game) is read unchecked.
  static std::optional<GameData> Load(std::string& error);
  // The record as the store holds it (compact JSON text).
  static std::string ToText(GameData& record);
  // Parses record text; the lists the game indexes (4 belts, 14 cemeteries, 6 counters) must
  // have their lengths, and every count must fit what the game can hold (RecordBounds).
  static std::optional<GameData> FromText(const std::string& text, std::string& error);
};
