#pragma once
// An unlock pad: the marker in front of something that can still be built (a cemetery, a
// conveyor belt, an office, the piggy bank, an incinerator). The player pays by standing on
// it: every physics step a 120th of the price moves from the wallet into the pad's progress
// record, and a full pad builds its facility through the game manager's world builders.
// Ad-paid pads (table price -1) fill over 2 seconds of standing and then ask for a rewarded
// ad; a watched ad builds.
//
// The pad never keeps its own copy of the amount paid: it pays into its progress record in
// the saved record (GameData), so the payment survives leaving the pad and restarting the
// game. It finds that record by its kind and id at every use and never holds on to it: the
// record's lists and maps grow and shrink as other pads open and complete (a second
// incinerator pad appends to IncineratorList, a built plot's record is removed).
//
// A step never takes more than the pad still needs nor more than the wallet holds; the
// 120th step takes what the float sum of the slices left over, so every price fills in 120.
#include <memory>
#include <string>

#include "core/EventType.h"
#include "core/GameData.h"
#include "platform/engine/Vector3.h"
#include "props/PropsBase.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class UIText;
}  // namespace engine

class Unlock : public PropsBase {
 public:
  static constexpr float kPaySteps = 120.0f;      // physics steps a paid pad takes to fill
  static constexpr float kDustOfASlice = 1e-3f;   // a remainder this share of a slice is dust
  static constexpr float kCoinEvery = 10.0f;      // money paid between two flying coins
  static constexpr float kAdStandSeconds = 2.0f;  // standing on an ad-paid pad before the ad
  static constexpr float kPiggyBankPrice = 300.0f;
  static constexpr float kFirstIncineratorPrice = 1000.0f;
  static constexpr float kLaterIncineratorPrice = 2500.0f;
  static constexpr const char* kFillProperty = "_FillAmount";
  static constexpr const char* kSound = "Unlock";

  int id = 0;       // key in GameManager::UnlockDictionary
  int otherId = 0;  // what the pad builds: cemetery 0-13, belt 0-3, incinerator 0-1; 0 otherwise
  EventType eventType = EventType::BUYCEMETERY;
  float price = 0.0f;                                  // full price in money units; -1 when ad-paid
  engine::SpriteRenderer* m_SpriteRenderer = nullptr;  // scene-set: the fill graphic
  engine::UIText* priceText = nullptr;                 // scene-set: remaining price
  engine::GameObject* m_Parking = nullptr;             // scene-set: shown instead of the price
  float number = 0.0f;  // money since the last coin, or seconds stood on an ad-paid pad
  bool isAdvertising = false;
  bool isPlay = false;               // the ad for this pad is being shown
  engine::UIText* name_0 = nullptr;  // scene-set: the pad's name
  engine::UIText* name_1 = nullptr;

  // Set-up, called once by GameManager::CreateUnlock.
  void Init(int id, int otherId, EventType eventType);
  // Binds the progress record, price and labels for the kind.
  void SetPrice();
  void SetBUYCEMETERY();
  void SetCONVEYORBELT();
  void SetSTAFFOFFICE();
  void SetBOSSOFFICE();
  // Shows the remaining price.
  void UpdateUI();
  // Sets the fill (0-1); a full paid pad builds, a full ad-paid pad asks for its ad.
  void FillUnlock(float fill);
  // Flies one (purely visual) coin from that world position to the pad.
  void RefreshMoney(engine::Vector3 from);
  void PlayAdvertising();
  // Builds the thing, reports it and retires the pad.
  void CompleteTheCall();
  // The purchase dialogs buy through the pad. Remaining: what is still to pay (0 on an
  // ad-paid pad or a full one). PayRest moves that from the wallet into the progress record
  // at once, as the steps would have; the pad then completes at its next FillUnlock with its
  // paid share (Complete), or when it is made again from a saved record.
  float Remaining() const;
  void PayRest();
  // The pad's own way to a building: a full paid pad completes, an ad-paid pad asks for its
  // ad (nothing while one is being shown).
  void Complete();
  void BuyCemetery();
  void BuyConveyorBelt();
  // Back into the object pool; the pads that have now become available open.
  void MyReset() override;

  // The remaining-price text: "$2.5K" from 1000 up, "$999" below, "$1" for a last fraction.
  static std::string PriceLabel(float remaining);
  // The fill shown now (the fill graphic's "_FillAmount").
  float Fill() const;
  // The pad's progress record in the saved record, looked up now; null once it is gone (a
  // built plot, belt or office). Never keep the pointer past the current step.
  GameData::UnlockData* ProgressRecord() const;
  // Amount paid so far (0 without a record).
  float Paid() const;
  // What one physics step moves from a wallet holding `gold` into a pad of `fullPrice` that
  // has `paid` so far: a 120th of the price, held to what remains and to the wallet; the whole
  // remainder when no more than float dust would be left after the slice.
  static float StepPayment(float fullPrice, float paid, float gold);

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static bool IsPlayer(const engine::Collider& other);
  void PayOneStep(engine::Vector3 playerPosition);
  void OpenProgressRecord();
  void ShowPrice(bool shown);
  void ShowPriceOrAdvert();
  void SetNames(const std::string& text);
  void CompleteOffice(bool staff);
  void CompletePiggyBank();
  void CompleteIncinerator();
  void ReportCompletion(const std::string& unlocked);

  // The ad manager outlives pads (it survives scene switches) and pads go back to the pool:
  // an ad answer reaches this pad only while the request that asked for it is still this
  // pad's own. Dropped when the pad is pooled or destroyed, or the player walks off.
  std::shared_ptr<int> adRequest_;
};
