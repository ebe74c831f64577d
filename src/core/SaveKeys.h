#pragma once
// The settings-store keys of a scene's saved game: scene ONE uses the plain key, scene TWO the
// key with the prefix "New".
#include <string>

#include "core/GameEnums.h"

namespace SaveKeys {
inline std::string ForScene(SceneType scene, const char* plainKey) {
  return scene == SceneType::TWO ? std::string("New") + plainKey : std::string(plainKey);
}

// A scene's keys, made once: a save names them every time and must not allocate for it.
struct SceneKeys {
  explicit SceneKeys(SceneType s)
      : data(ForScene(s, "data")),
        time(ForScene(s, "Time")),
        gameTime(ForScene(s, "GameTime")),
        taskName(ForScene(s, "TaskName")),
        check(data + ".check"),
        backupPrefix(data + ".backup.") {}
  std::string data, time, gameTime, taskName, check, backupPrefix;
};
inline const SceneKeys& KeysOf(SceneType s) {
  static const SceneKeys one(SceneType::ONE), two(SceneType::TWO);
  return s == SceneType::TWO ? two : one;
}

inline const std::string& Data(SceneType s) { return KeysOf(s).data; }          // the JSON record
inline const std::string& Time(SceneType s) { return KeysOf(s).time; }          // last save, local
inline const std::string& GameTime(SceneType s) { return KeysOf(s).gameTime; }  // play time, s
inline const std::string& TaskName(SceneType s) { return KeysOf(s).taskName; }  // last task
// The checksum of the record under Data(s), written with it (SaveChecksum).
inline const std::string& Check(SceneType s) { return KeysOf(s).check; }
// Where an unreadable record is kept before something replaces it: the first copy under
// "data.unreadable", later ones under "data.unreadable.2", ".3"... so none is overwritten.
inline std::string BrokenCopyOf(const std::string& key, int n = 1) {
  return n <= 1 ? key + ".unreadable" : key + ".unreadable." + std::to_string(n);
}
inline std::string BrokenCopy(SceneType s, int n = 1) { return BrokenCopyOf(Data(s), n); }
// A backup slot of the record (SaveBackups): "data.backup.recent", "data.backup.hour.3"...
inline const std::string& BackupPrefix(SceneType s) { return KeysOf(s).backupPrefix; }
inline std::string Backup(SceneType s, const std::string& slot) { return BackupPrefix(s) + slot; }
}  // namespace SaveKeys
