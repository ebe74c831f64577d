#pragma once
// A stored busy world: a game with every pad the unlock chain opens bought (all 14 plots, all
// 4 belts, the offices, the piggy bank, the incinerators) and the staff office at its top
// levels, saved in a data directory for the next start. The busy-world benchmark and the
// determinism test start from it.
#include <string>

namespace testing_support {

// Buys every pad the chain opens, round after round, until none is left; the game saves.
void BuildEverything(const std::string& dataDir);

}  // namespace testing_support
