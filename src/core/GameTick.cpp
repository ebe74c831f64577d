/*
 * Runs one frame's steps in a fixed order. Props, the coffin boost, figures and the panel run only
 * in play, while the ad cooldown runs in every state. The game state is read once at the start, so
 * a step that changes it does not stop the later steps of that frame.
 */
#include "core/GameTick.h"

#include <vector>

#include "characters/CharacterManager.h"
#include "core/GameManager.h"
#include "props/ConveyorBelt.h"
#include "props/GravePit.h"
#include "props/Hearse.h"
#include "props/Incinerator.h"
#include "services/AdvertisingManager.h"
#include "ui/UIManager.h"

namespace {

// Ticks every entry of a list whose entries may remove themselves while they run (a hearse
// leaves HearsesList at the end of its road).
template <class T>
void TickEach(std::vector<T*>& list) {
  for (std::size_t i = 0; i < list.size();) {
    T* entry = list[i];
    entry->MyUpdate();
    // If the entry removed itself, its successor now sits at i: from [A, B], A leaving puts B at
    // 0, so i stays and B is not skipped.
    if (i < list.size() && list[i] == entry) ++i;
  }
}

void TickProps(GameManager& game) {
  TickEach(game.HearsesList);
  TickEach(game.ConveyorBeltsList);
  TickEach(game.IncineratorList);
  for (auto& [id, pit] : game.GravePitDictionary) pit->MyUpdate();
}

}  // namespace

void GameTick::Run(GameManager& game) {
  CharacterManager* figures = CharacterManager::Instance;
  const bool inGame = game.M_GameState() == GameState::INGAME;
  if (inGame) {
    TickProps(game);
    game.TickCoffinBuff();
    if (figures) {
      figures->TickPlayerAndPorters();
      figures->TickStaff();
      figures->TickUrnCarriers();
      figures->TickUrnFamilies();
    }
  }
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->TickCooldown();
  if (!inGame) return;
  if (UIManager* ui = UIManager::Instance) ui->MyUpdate();
  if (figures) figures->TickMourners();
  game.RetryFailedSave();
}
