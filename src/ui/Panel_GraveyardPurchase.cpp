#include "ui/Panel_GraveyardPurchase.h"

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"

void Panel_GraveyardPurchase::BuyBut() {
  switch (Buy()) {
    case Outcome::Refused: return;
    case Outcome::Built:
    case Outcome::AdAsked: NoBuyBut(); return;
    case Outcome::Paid: break;
  }
  Hide();
  // The plot is dug before it stands; the pad holds its whole price meanwhile, so it builds
  // once whatever comes first (the dig's end, another confirm, a restart that finds it paid).
  PlayerCharacter* player =
      CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
  if (!player) {
    Build(otherId);
    return;
  }
  player->PlayerDig([this, cemetery = otherId] { Build(cemetery); });
}
