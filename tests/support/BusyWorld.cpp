#include "support/BusyWorld.h"

#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "economy/Unlock.h"
#include "support/HeadlessGame.h"

namespace testing_support {

void BuildEverything(const std::string& dataDir) {
  GameOptions options;
  options.dataDir = dataDir;
  HeadlessGame game(options);
  game.RunSeconds(1.0);
  GameManager& gm = game.Manager();
  for (int round = 0; round < 64 && gm.UnlockDictionary.Count() > 0; ++round) {
    std::vector<Unlock*> open;
    for (auto& [id, pad] : gm.UnlockDictionary) open.push_back(pad);
    for (Unlock* pad : open) pad->CompleteTheCall();
    game.RunSeconds(3.0);  // the player's dig after a plot is bought
  }
  // The staff office at its top levels: six fast workers with six slots each.
  GameData::StaffOffice& staff = gm.Record().staffOffice;
  staff.aILoadLv = staff.aISpeedLv = staff.aICargoLv = 5;
  game.Quit();
}

}  // namespace testing_support
