#pragma once
// `quietacres --validate-level`: loads both game scenes and every template, builds every
// facility at its anchor as the game's builders would once everything is bought, and checks
// the rules the game's behaviour puts on its scene data (SceneRules, RouteRules,
// NavigationRules, TemplateRules list them).
#include <iosfwd>
#include <string>
#include <vector>

#include "app/LevelCheck.h"

namespace app {

// Every violation of both scenes and the templates. A scene that does not load at all is one
// violation naming the error.
std::vector<Violation> CheckLevel(const std::string& assetDir, std::vector<std::string>& notes);

// Prints one line per violation ("GameScene: PathManager/CarryPanthList_1[2]: must pass ...")
// and a summary line on out, notes on how the scenes were read on err; returns 0 when the level
// is sound, 1 when any rule is broken.
int ValidateLevel(const std::string& assetDir, std::ostream& out, std::ostream& err);

}  // namespace app
