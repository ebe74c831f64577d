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
// Where an unreadable record is kept before a new game replaces it.
inline std::string BrokenCopy(SceneType s) { return Data(s) + ".unreadable"; }
}  // namespace SaveKeys
