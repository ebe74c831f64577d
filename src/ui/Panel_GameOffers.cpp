// The main panel's boost offers: the balance car, the coffin boost and the witch hat. A pickup
// in the yard opened the offer and holds the player; accepting asks for a rewarded ad, and the
// answer grants the boost, closes the offer and (but for a bought hat) starts the cooldown that
// frees the player and brings the pickup back 30 s later. Closing the offer is the cooldown too.
// Each offer has one ad request at a time; an answer that arrives after the offer was closed,
// or after the panel is gone (a scene switch), is dropped.
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/Tools.h"
#include "platform/engine/GameObject.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "ui/Panel_Game.h"

namespace {

PlayerCharacter* ThePlayer() {
  return CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
}

void FreePlayer() {
  if (PlayerCharacter* player = ThePlayer()) player->isMove = true;
}

void Report(std::string_view scene) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance())
    ads->LogReporting(AnalyticsEvents::kAdReward, AnalyticsEvents::AdScene(scene));
}

}  // namespace

void Panel_Game::DefineOfferOperations() {
  DefineOperation("BalanceCarAdvertising", [this] { BalanceCarAdvertising(); });
  DefineOperation("CoffinBuffAdvertising", [this] { CoffinBuffAdvertising(); });
  DefineOperation("WitchHatAdvertising", [this] { WitchHatAdvertising(); });
  DefineOperation("BalanceCarCD", [this] { BalanceCarCD(); });
  DefineOperation("CoffinBuffCD", [this] { CoffinBuffCD(); });
  DefineOperation("WitchHatCD", [this] { WitchHatCD(); });
  DefineOperation("UnlockNewScene", [this] { UnlockNewScene(); });
  DefineOperation("SceneSwitch0", [this] { SceneSwitch(0); });
  DefineOperation("SceneSwitch1", [this] { SceneSwitch(1); });
}

void Panel_Game::AskForOffer(Offer offer, std::string_view placement,
                             const std::function<void(bool)>& answer) {
  std::shared_ptr<int>& request = offerRequests_[static_cast<std::size_t>(offer)];
  AdvertisingManager* ads = AdvertisingManager::Instance();
  if (request || !ads) return;  // one request per offer at a time
  PlayButtonAudio();
  request = std::make_shared<int>(0);
  std::weak_ptr<int> token = request;
  ads->PlayIncentiveAdvertising(placement, [this, offer, token, answer](bool watched) {
    if (token.expired()) return;
    offerRequests_[static_cast<std::size_t>(offer)].reset();
    answer(watched);
  });
}

void Panel_Game::BalanceCarAdvertising() {
  AskForOffer(Offer::BalanceCar, "balance_prop", [this](bool watched) {
    if (watched) {
      if (PlayerCharacter* player = ThePlayer()) player->EquipBalanceCar();
      Report(AnalyticsEvents::kAdBalanceCar);
    }
    BalanceCarCD();
  });
}

void Panel_Game::CoffinBuffAdvertising() {
  AskForOffer(Offer::CoffinBuff, "goldbuff_prop", [this](bool watched) {
    if (watched) {
      if (GameManager* gm = GameManager::Instance) gm->EquipCoffinBuff();
      Report(AnalyticsEvents::kAdCoffinBuff);
    }
    CoffinBuffCD();
  });
}

// The hat is bought once for good: its two slots and its flag are saved at once.
void Panel_Game::WitchHatAdvertising() {
  AskForOffer(Offer::WitchHat, "witchhat_prop", [this](bool watched) {
    if (!watched) {
      WitchHatCD();
      return;
    }
    if (m_WitchHatUI) m_WitchHatUI->SetActive(false);
    GameData& data = Data();
    if (PlayerCharacter* player = ThePlayer(); player && !data.isWitchHat) {
      if (player->m_WitchHat) player->m_WitchHat->SetActive(true);
      player->m_CharacterData.loadNum += PlayerCharacter::kWitchHatSlots;
    }
    data.isWitchHat = true;
    FreePlayer();
    Report(AnalyticsEvents::kAdWitchHat);
    data.SaveData();
  });
}

void Panel_Game::BalanceCarCD() {
  EndOffer(Offer::BalanceCar, m_BalanceCarUI, [] {
    if (GameManager* gm = GameManager::Instance) gm->CreateBalanceCar();
  });
}

void Panel_Game::CoffinBuffCD() {
  EndOffer(Offer::CoffinBuff, m_CoffinBuffUI, [] {
    if (GameManager* gm = GameManager::Instance) gm->CreateCoffinBuff();
  });
}

void Panel_Game::WitchHatCD() {
  EndOffer(Offer::WitchHat, m_WitchHatUI, [] {
    if (GameManager* gm = GameManager::Instance; gm && !gm->Record().isWitchHat)
      gm->CreateWitchHat();
  });
}

// Closes the offer (an answer still to come for it is dropped), frees the player and brings
// the pickup back after the cooldown.
void Panel_Game::EndOffer(Offer offer, engine::GameObject* panel, std::function<void()> again) {
  offerRequests_[static_cast<std::size_t>(offer)].reset();
  if (panel) panel->SetActive(false);
  FreePlayer();
  Tools::SetTiming(kOfferCooldown, std::move(again));
}
