// World construction from the saved record, offline rewards and the tutorial.
//
// These builders put up the unlock pads, offices, belts, cemeteries, piggy bank and
// incinerators that the saved record says exist, and spawn hearses. The funeral chain's props
// arrive with their own behaviours; until then the builders have nothing to build, and a
// started game is an empty yard with its saved record intact.
#include "core/GameManager.h"

void GameManager::LoadAllUnlock() {}
void GameManager::InitOffice() {}
void GameManager::InitCreateConveyorBelt() {}
void GameManager::InitAllCemetery() {}
void GameManager::InitPiggyBank() {}
void GameManager::InitIncinerator() {}
void GameManager::CreateHearse() {}
void GameManager::CreateWitchHat() {}
void GameManager::OfflineRewards() {}
void GameManager::NewbieGuide() {}
