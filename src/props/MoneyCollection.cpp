#include "props/MoneyCollection.h"

#include "characters/Character.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/TweenEngine.h"
#include "props/Money.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"

void MoneyCollection::Collect(std::vector<Money*>& piles, Character& character) {
  const int n = static_cast<int>(piles.size());
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  for (int i = 0; i < n; ++i) {
    Money* pile = piles[static_cast<std::size_t>(i)];
    pile->Owe();  // the plot's saved count drops to 0 now, before the piles set off
    const float share = static_cast<float>(i) / static_cast<float>(n);
    tweens.IntValue(0, 1, kFlightSpread * share, [](int) {})
        .OnComplete([pile, collector = &character] {
          pile->MyFlyToTheTarget(pile->transform().Position(), collector->transform().Position());
        });
    tweens.IntValue(0, 1, kSoundSpread * share, [](int) {}).OnComplete([] { PlaySound("Money"); });
  }
  ReportCoinGain(static_cast<float>(n) * kPileValue);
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

void MoneyCollection::PlayInterstitial(std::string_view placement) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance())
    ads->PlayPlaqueAdvertising(placement);
}

void MoneyCollection::PlaySound(std::string_view clip) {
  if (AudioManager* audio = AudioManager::Instance) audio->PlayMultipleSound(clip);
}
