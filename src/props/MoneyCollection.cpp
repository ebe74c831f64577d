/*
 * Pays out a holder's piles by scheduling them: Collect marks the piles as owed at once, then
 * leaves a pair of delayed tweens per pile to start its flight and its sound. Money that has no
 * pile, whether left over in LayablePiles or passed to Collect as unshown, goes through the game
 * panel's UpdateAddGold instead. The class holds no state of its own, and its analytics, ad and
 * sound helpers do nothing when their manager is absent.
 */
#include "props/MoneyCollection.h"

#include <algorithm>

#include "characters/Character.h"
#include "core/GameManager.h"
#include "core/RecordBounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/TweenEngine.h"
#include "props/Money.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

// Not a mere query: the excess is paid here, so call it once per batch. With room for 4 and 10
// wanted it returns 4 and pays 60.
int MoneyCollection::LayablePiles(int held, int wanted) {
  // Held above the limit would make the room negative, and std::clamp is undefined when its upper
  // bound lies below its lower one.
  const int room = std::max(0, RecordBounds::kMaxPiles - held);
  const int laid = std::clamp(wanted, 0, room);
  if (wanted > laid && UIManager::Instance && UIManager::Instance->m_Panel_Game)
    UIManager::Instance->m_Panel_Game->UpdateAddGold(static_cast<float>(wanted - laid) *
                                                     kPileValue);
  return laid;
}

// The tweens capture the pile and the character as pointers, not the list, so the list can be
// cleared at the end while they are pending. The character must still exist when the last pile
// sets off.
void MoneyCollection::Collect(std::vector<Money*>& piles, Character& character, int unshown) {
  const int n = static_cast<int>(piles.size());
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  for (int i = 0; i < n; ++i) {
    Money* pile = piles[static_cast<std::size_t>(i)];
    pile->Owe();  // the plot's saved count drops to 0 now, before the piles set off
    // The share stays below 1: four piles set off at 0, 0.075, 0.15 and 0.225 s. An empty list
    // skips the loop, so there is no division by zero.
    const float share = static_cast<float>(i) / static_cast<float>(n);
    // The empty step function makes this tween a plain delay. Both positions are read when it
    // ends, so the pile aims at where the character stands then.
    tweens.IntValue(0, 1, kFlightSpread * share, [](int) {})
        .OnComplete([pile, collector = &character] {
          pile->MyFlyToTheTarget(pile->transform().Position(), collector->transform().Position());
        });
    tweens.IntValue(0, 1, kSoundSpread * share, [](int) {}).OnComplete([] { PlaySound("Money"); });
  }
  if (unshown > 0)
    if (UIManager* ui = UIManager::Instance; ui && ui->m_Panel_Game)
      ui->m_Panel_Game->UpdateAddGold(static_cast<float>(unshown) * kPileValue);
  // Must come before the list is cleared only in meaning, since n was taken at the start: 3 piles
  // and 2 unshown report 50.
  ReportCoinGain(static_cast<float>(n + unshown) * kPileValue);
  engine::Handheld::Vibrate();
  piles.clear();
}

void MoneyCollection::ReportCoinGain(float amount) {
  AdvertisingManager* ads = AdvertisingManager::Instance();
  if (!ads) return;
  const std::string mission = GameManager::Instance ? GameManager::Instance->m_TaskName : "";
  ads->LogReporting(AnalyticsEvents::kCoinGain,
                    AnalyticsEvents::CoinGain(mission, AnalyticsEvents::Number(amount),
                                              AnalyticsEvents::kSourceIncome));
}

// A request only: PlayPlaqueAdvertising shows nothing off device, during the cooldown or while no
// interstitial is ready.
void MoneyCollection::PlayInterstitial(std::string_view placement) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance())
    ads->PlayPlaqueAdvertising(placement);
}

void MoneyCollection::PlaySound(std::string_view clip) {
  if (AudioManager* audio = AudioManager::Instance) audio->PlayMultipleSound(clip);
}
