#pragma once
// The settings-store keys of a scene's saved game: scene ONE uses the plain key, scene TWO the
// key with the prefix "New".
#include <string>

#include "core/GameEnums.h"

namespace SaveKeys {
inline std::string ForScene(SceneType scene, const char* plainKey) {
  return scene == SceneType::TWO ? std::string("New") + plainKey : std::string(plainKey);
}
inline std::string Data(SceneType s) { return ForScene(s, "data"); }          // the JSON record
inline std::string Time(SceneType s) { return ForScene(s, "Time"); }          // last save, local
inline std::string GameTime(SceneType s) { return ForScene(s, "GameTime"); }  // play time, s
inline std::string TaskName(SceneType s) { return ForScene(s, "TaskName"); }  // last task done
// The checksum of the record under Data(s), written with it (SaveChecksum).
inline std::string Check(SceneType s) { return Data(s) + ".check"; }
// Where an unreadable record is kept before something replaces it: the first copy under
// "data.unreadable", later ones under "data.unreadable.2", ".3"... so none is overwritten.
inline std::string BrokenCopyOf(const std::string& key, int n = 1) {
  return n <= 1 ? key + ".unreadable" : key + ".unreadable." + std::to_string(n);
}
inline std::string BrokenCopy(SceneType s, int n = 1) { return BrokenCopyOf(Data(s), n); }
// A backup slot of the record (SaveBackups): "data.backup.recent", "data.backup.hour.3"...
inline std::string BackupPrefix(SceneType s) { return Data(s) + ".backup."; }
inline std::string Backup(SceneType s, const std::string& slot) { return BackupPrefix(s) + slot; }
}  // namespace SaveKeys
