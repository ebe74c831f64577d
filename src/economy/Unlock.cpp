#include "economy/Unlock.h"

#include <algorithm>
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
  OpenProgressRecord();
  switch (eventType) {
    case EventType::BUYCEMETERY: SetBUYCEMETERY(); break;
    case EventType::CONVEYORBELT: SetCONVEYORBELT(); break;
    case EventType::STAFFOFFICE: SetSTAFFOFFICE(); break;
    case EventType::BOSSOFFICE: SetBOSSOFFICE(); break;
    case EventType::PIGGYBANK:
      SetNames("PiggyBank");
      Show(m_Parking, false);
      price = kPiggyBankPrice;
      ShowPrice(true);
      break;
    case EventType::INCINERATOR:
      SetNames("Incinerator");
      Show(m_Parking, false);
      price = otherId == 0 ? kFirstIncineratorPrice : kLaterIncineratorPrice;
      ShowPrice(true);
      break;
    default: break;
  }
}

// A missing progress record is made with nothing paid.
void Unlock::OpenProgressRecord() {
  GameData& data = Record();
  switch (eventType) {
    case EventType::BUYCEMETERY: data.CemeteryPrice.try_emplace(otherId); break;
    case EventType::CONVEYORBELT: data.ConveyorBeltPrice.try_emplace(otherId); break;
    case EventType::STAFFOFFICE:
      if (!data.staffOfficePrice) data.staffOfficePrice = GameData::UnlockData{};
      break;
    case EventType::BOSSOFFICE:
      if (!data.bossOfficePrice) data.bossOfficePrice = GameData::UnlockData{};
      break;
    case EventType::PIGGYBANK: data.PropsPriceDic.try_emplace("PiggyBank"); break;
    case EventType::INCINERATOR:
      while (static_cast<int>(data.IncineratorList.size()) <= otherId)
        data.IncineratorList.push_back(GameData::Incinerator{});
      break;
    default: break;
  }
}

GameData::UnlockData* Unlock::ProgressRecord() const {
  GameData& data = Record();
  auto in = [](auto& map, const auto& key) -> GameData::UnlockData* {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  };
  switch (eventType) {
    case EventType::BUYCEMETERY: return in(data.CemeteryPrice, otherId);
    case EventType::CONVEYORBELT: return in(data.ConveyorBeltPrice, otherId);
    case EventType::STAFFOFFICE: return data.staffOfficePrice ? &*data.staffOfficePrice : nullptr;
    case EventType::BOSSOFFICE: return data.bossOfficePrice ? &*data.bossOfficePrice : nullptr;
    case EventType::PIGGYBANK: return in(data.PropsPriceDic, std::string("PiggyBank"));
    case EventType::INCINERATOR:
      if (otherId < 0 || static_cast<std::size_t>(otherId) >= data.IncineratorList.size())
        return nullptr;
      return &data.IncineratorList[static_cast<std::size_t>(otherId)].unlockData;
    default: return nullptr;
  }
}

float Unlock::Paid() const {
  const GameData::UnlockData* record = ProgressRecord();
  return record ? record->price : 0.0f;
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
  SetNames(IsVipSlot(otherId) ? "VIP\nCemetery" : "Cemetery");
  price = static_cast<float>(
      GameManager::Instance->DataManager->CemeteryDataList.at(static_cast<std::size_t>(otherId))
          .price);
  ShowPriceOrAdvert();
}

void Unlock::SetCONVEYORBELT() {
  SetNames("Conveyor");
  price = static_cast<float>(
      GameManager::Instance->DataManager->ConveyorBeltDataList.at(static_cast<std::size_t>(otherId))
          .price);
  ShowPriceOrAdvert();
}

void Unlock::SetSTAFFOFFICE() {
  const GameData& data = Record();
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
  const GameData& data = Record();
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

float Unlock::StepPayment(float fullPrice, float paid, float gold) {
  const float slice = fullPrice / kPaySteps;
  const float remaining = std::max(fullPrice - paid, 0.0f);
  float take = std::min(slice, remaining);
  // The float sum of 120 slices misses most prices by a few millionths: the last slice takes
  // that dust too, so the pad fills on its 120th step and takes exactly its price.
  if (remaining - take <= slice * kDustOfASlice) take = remaining;
  return std::min(take, std::max(gold, 0.0f));
}

// One physics step of payment: never more than the pad still needs, never more than the
// wallet holds (a short wallet is emptied and the next step finds nothing to pay).
void Unlock::PayOneStep(engine::Vector3 playerPosition) {
  const float take = StepPayment(price, Paid(), Record().currencyData.gold);
  if (take <= 0.0f) return;
  GameManager::Instance->GetWallet().Spend(take);
  number += take;
  // Ten paid since the last coin, give or take the float dust the last slice swept up.
  if (number + price / kPaySteps * kDustOfASlice >= kCoinEvery) RefreshMoney(playerPosition);
  GameData::UnlockData* record = ProgressRecord();
  if (!record) return;
  record->price += take;
  // Float dust left after the last slice counts as paid (see StepPayment).
  if (price - record->price <= price / kPaySteps * kDustOfASlice) record->price = price;
  UpdateUI();
  FillUnlock(Paid() / price);
}

void Unlock::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (isAdvertising) {
    // Whatever the ad's answer will be, this pad no longer waits for it: the pad asks again
    // when the player comes back and stands for two seconds.
    adRequest_.reset();
    isPlay = false;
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
  ads->PlayIncentiveAdvertising(
      placement,
      [this](bool watched) {
        adRequest_.reset();
        isPlay = false;
        if (watched) {
          Report(AnalyticsEvents::kAdReward,
                 AnalyticsEvents::AdScene(AnalyticsEvents::kAdFreeConstruction));
          CompleteTheCall();
          return;
        }
        number = 0.0f;
        FillUnlock(0.0f);
      },
      adRequest_);
}

// ---- bought by a dialog ------------------------------------------------------------------

float Unlock::Remaining() const {
  if (isAdvertising) return 0.0f;
  return std::max(price - Paid(), 0.0f);
}

void Unlock::PayRest() {
  GameData::UnlockData* record = ProgressRecord();
  if (!record || isAdvertising) return;
  const float rest = Remaining();
  if (rest > 0.0f) GameManager::Instance->GetWallet().Spend(rest);
  record->price = price;
  UpdateUI();
}

void Unlock::Complete() {
  if (isAdvertising) {
    if (!isPlay) FillUnlock(1.0f);
    return;
  }
  if (price > 0.0f) FillUnlock(Paid() / price);
}

void Unlock::OnDestroy() { adRequest_.reset(); }
