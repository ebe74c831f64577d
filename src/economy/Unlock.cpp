#include "economy/Unlock.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "core/AssetsPool.h"
#include "core/DataManager.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/Tools.h"
#include "platform/engine/Collider.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIText.h"
#include "props/Money.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"
#include "ui/MoneyText.h"

namespace {

GameData& Record() { return GameManager::Instance->Record(); }

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowText(engine::UIText* text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

void StopSound() {
  if (AudioManager::Instance) AudioManager::Instance->StopMultipleSound(Unlock::kSound);
}

void Report(std::string_view name, const engine::EventValues& values) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->LogReporting(name, values);
}

bool IsVipSlot(int cemetery) { return cemetery >= 5 && cemetery <= 8; }

}  // namespace

void Unlock::Reflect(engine::FieldVisitor& v) {
  v("m_SpriteRenderer", m_SpriteRenderer);
  v("priceText", priceText);
  v("m_Parking", m_Parking);
  v("name_0", name_0);
  v("name_1", name_1);
}

// ---- set-up ------------------------------------------------------------------------------

void Unlock::Init(int padId, int buildsId, EventType kind) {
  id = padId;
  otherId = buildsId;
  eventType = kind;
  price = 0.0f;
  number = 0.0f;
  isAdvertising = false;
  isPlay = false;
  SetPrice();
  // A record that is already fully paid completes the pad here and now.
  FillUnlock(isAdvertising || price == 0.0f ? 0.0f : Paid() / price);
}

void Unlock::SetPrice() {
  GameData& data = Record();
  switch (eventType) {
    case EventType::BUYCEMETERY: SetBUYCEMETERY(); break;
    case EventType::CONVEYORBELT: SetCONVEYORBELT(); break;
    case EventType::STAFFOFFICE: SetSTAFFOFFICE(); break;
    case EventType::BOSSOFFICE: SetBOSSOFFICE(); break;
    case EventType::PIGGYBANK:
      m_UnlockData = &data.PropsPriceDic["PiggyBank"];
      SetNames("PiggyBank");
      Show(m_Parking, false);
      price = kPiggyBankPrice;
      ShowPrice(true);
      break;
    case EventType::INCINERATOR:
      while (static_cast<int>(data.IncineratorList.size()) <= otherId)
        data.IncineratorList.push_back(GameData::Incinerator{});
      m_UnlockData = &data.IncineratorList[static_cast<std::size_t>(otherId)].unlockData;
      SetNames("Incinerator");
      Show(m_Parking, false);
      price = otherId == 0 ? kFirstIncineratorPrice : kLaterIncineratorPrice;
      ShowPrice(true);
      break;
    default: break;
  }
}

// A priced pad shows its price; a pad priced -1 is paid by watching an ad and shows its
// parking spot instead.
void Unlock::ShowPriceOrAdvert() {
  if (price != -1.0f) {
    Show(m_Parking, false);
    ShowPrice(true);
    return;
  }
  ShowText(priceText, false);
  Show(m_Parking, true);
  ShowText(name_0, false);
  isAdvertising = true;
}

void Unlock::SetBUYCEMETERY() {
  m_UnlockData = &Record().CemeteryPrice[otherId];
  SetNames(IsVipSlot(otherId) ? "VIP\nCemetery" : "Cemetery");
  price = static_cast<float>(
      GameManager::Instance->DataManager->CemeteryDataList.at(static_cast<std::size_t>(otherId))
          .price);
  ShowPriceOrAdvert();
}

void Unlock::SetCONVEYORBELT() {
  m_UnlockData = &Record().ConveyorBeltPrice[otherId];
  SetNames("Conveyor");
  price = static_cast<float>(GameManager::Instance->DataManager->ConveyorBeltDataList
                                 .at(static_cast<std::size_t>(otherId))
                                 .price);
  ShowPriceOrAdvert();
}

void Unlock::SetSTAFFOFFICE() {
  GameData& data = Record();
  if (!data.staffOfficePrice) data.staffOfficePrice = GameData::UnlockData{};
  m_UnlockData = &*data.staffOfficePrice;
  SetNames("Staffoffice");
  if (data.staffOffice.isStaffOffice) {
    ShowText(priceText, false);
    Show(m_Parking, true);
    return;
  }
  Show(m_Parking, false);
  price = static_cast<float>(data.staffOffice.price);
  ShowPrice(true);
}

void Unlock::SetBOSSOFFICE() {
  GameData& data = Record();
  if (!data.bossOfficePrice) data.bossOfficePrice = GameData::UnlockData{};
  m_UnlockData = &*data.bossOfficePrice;
  SetNames("Bossoffice");
  if (data.bossOffice.isBossOffice) {
    ShowText(priceText, false);
    Show(m_Parking, true);
    return;
  }
  Show(m_Parking, false);
  price = static_cast<float>(data.bossOffice.price);
  ShowPrice(true);
}

void Unlock::ShowPrice(bool shown) {
  ShowText(priceText, shown);
  ShowText(name_0, shown);
  if (shown) UpdateUI();
}

void Unlock::SetNames(const std::string& text) {
  if (name_0) name_0->SetText(text);
  if (name_1) name_1->SetText(text);
}

// ---- showing -----------------------------------------------------------------------------

std::string Unlock::PriceLabel(float remaining) {
  if (remaining >= 1000.0f) return MoneyText::Thousands(remaining);
  if (remaining > 0.0f && remaining < 1.0f) return "$1";
  return MoneyText::Whole(remaining);
}

void Unlock::UpdateUI() {
  if (priceText) priceText->SetText(PriceLabel(price - Paid()));
}

float Unlock::Fill() const {
  return m_SpriteRenderer ? m_SpriteRenderer->material.GetFloat(kFillProperty) : 0.0f;
}

void Unlock::FillUnlock(float fill) {
  // A pad that costs nothing (an office pad whose office already stands) fills by 0 / 0: that
  // is an empty pad, never a full one that would build the office again.
  if (std::isnan(fill)) fill = 0.0f;
  if (m_SpriteRenderer) m_SpriteRenderer->material.SetFloat(kFillProperty, fill);
  if (fill < 1.0f) return;
  if (!isAdvertising) {
    CompleteTheCall();
    return;
  }
  number = 0.0f;
  isPlay = true;
  MyDebug::Log("播放广告");
  PlayAdvertising();
}

void Unlock::RefreshMoney(engine::Vector3 from) {
  number = 0.0f;
  engine::GameObject& coin = GameFactory::Instance().CreateCharacter("Money");
  // For show only: it pays nothing when it lands.
  if (auto* money = coin.GetComponent<Money>()) money->FlyToTheTarget(from, transform().Position());
}

// ---- the player on the pad ---------------------------------------------------------------

bool Unlock::IsPlayer(const engine::Collider& other) {
  const Character* figure = other.gameObject().GetComponent<Character>();
  return figure && figure->type == 0;
}

void Unlock::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (isAdvertising) {
    number = 0.0f;
  } else if (Record().currencyData.gold <= 0.0f) {
    return;
  }
  if (AudioManager::Instance) AudioManager::Instance->PlayMultipleSound(kSound, false, 1.0f);
}

void Unlock::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (isAdvertising) {
    if (isPlay) return;
    number += engine::Time::DeltaTime();
    FillUnlock(number * (1.0f / kAdStandSeconds));
    return;
  }
  if (Record().currencyData.gold <= 0.0f) return;
  PayOneStep(other.transform().Position());
}

// One physics step of payment. The step is not held to the balance: a wallet below one step
// is taken whole and may end below zero; the next step then sees no money and stops.
void Unlock::PayOneStep(engine::Vector3 playerPosition) {
  const float step = price / kPaySteps;
  GameManager::Instance->GetWallet().Spend(step);
  number += step;
  if (number >= kCoinEvery) RefreshMoney(playerPosition);
  m_UnlockData->price += step;
  UpdateUI();
  FillUnlock(Paid() / price);
}

void Unlock::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (isAdvertising) {
    number = 0.0f;
    FillUnlock(0.0f);
  }
  if (Character* player = other.gameObject().GetComponent<Character>()) player->isPlay = false;
  StopSound();
  Record().SaveData();
}

// ---- ads ---------------------------------------------------------------------------------

void Unlock::PlayAdvertising() {
  std::string placement;
  if (eventType == EventType::BUYCEMETERY) placement = "pit_unlock";
  if (eventType == EventType::CONVEYORBELT) placement = "conveyorbelt__unlock";
  AdvertisingManager* ads = AdvertisingManager::Instance();
  if (!ads) {
    isPlay = false;
    return;
  }
  adRequest_ = std::make_shared<int>(0);
  std::weak_ptr<int> request = adRequest_;
  ads->PlayIncentiveAdvertising(placement, [this, request](bool watched) {
    if (request.expired()) return;  // the pad was pooled or destroyed meanwhile
    adRequest_.reset();
    if (watched) {
      Report(AnalyticsEvents::kAdReward,
             AnalyticsEvents::AdScene(AnalyticsEvents::kAdFreeConstruction));
      isPlay = false;
      CompleteTheCall();
      return;
    }
    number = 0.0f;
    FillUnlock(0.0f);
    isPlay = false;
  });
}

void Unlock::OnDestroy() { adRequest_.reset(); }
