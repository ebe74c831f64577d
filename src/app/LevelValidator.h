#pragma once
// `quietacres --validate-level`: loads both game scenes and every template and checks the
// rules the game's behaviour puts on its scene data.
#include <iosfwd>
#include <string>

namespace app {

// Prints one line per violation ("GameScene: PathManager/CarryPanthList_1[2]: ...") and a
// summary; returns 0 when the level is sound, 1 when any rule is broken.
int ValidateLevel(const std::string& assetDir, std::ostream& out, std::ostream& err);

}  // namespace app
