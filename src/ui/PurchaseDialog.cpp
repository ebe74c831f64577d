/*
 * Turns a confirmed purchase into work for the open unlock pad that matches a kind and an otherId.
 * BuyThroughPad tests whether the thing is built, then the gold, then availability, and pays or
 * completes the pad only once these pass. After Paid the pad is full but not yet built, so
 * Complete must still be called. Question and a purchase of something unbuilt need a live
 * GameManager.
 */
#include "ui/PurchaseDialog.h"

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/Tools.h"
#include "economy/TaskBase.h"
#include "economy/Unlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIText.h"

namespace {

// The catalogue's entry, or null for an index it lacks.
const TaskBase* Entry(const TaskBase& catalogue, int entry) {
  // A negative entry wraps to a huge index here; the sign test below rejects it before the index
  // is used.
  const auto index = static_cast<std::size_t>(entry);
  return entry >= 0 && index < catalogue.TaskBaseList.size() ? catalogue.TaskBaseList[index].get()
                                                             : nullptr;
}

}  // namespace

PurchaseDialog::PurchaseDialog() {
  // Operations the template's controls are bound to.
  DefineOperation("BuyBut", [this] { BuyBut(); });
  DefineOperation("NoBuyBut", [this] { NoBuyBut(); });
}

void PurchaseDialog::NoBuyBut() {
  Hide();
  FreePlayer();
}

void PurchaseDialog::FreePlayer() {
  if (CharacterManager* figures = CharacterManager::Instance)
    if (PlayerCharacter* player = figures->Player()) player->isMove = true;
}

void PurchaseDialog::BuyingTips(const std::string& text) {
  if (!buyingTips) return;
  buyingTips->SetText(text);
  buyingTips->gameObject().SetActive(true);
  // Weak on purpose: a shared copy in the timer would keep the token alive, and the check could
  // not tell that the dialog is gone.
  std::weak_ptr<int> alive = alive_;
  Tools::SetTiming(kTipSeconds, [this, alive] {
    if (!alive.expired()) HideTip();
  });
}

void PurchaseDialog::HideTip() {
  if (buyingTips) buyingTips->gameObject().SetActive(false);
}

std::string PurchaseDialog::ShownTip() const {
  // HideTip leaves the text in the label, so the active flag decides whether a tip is showing.
  if (!buyingTips || !buyingTips->gameObject().ActiveSelf()) return "";
  return buyingTips->Text();
}

// An index the catalogue lacks leaves the name out, giving just "是否要解锁?".
std::string PurchaseDialog::Question(Area area, int entry) {
  const TaskBase* named = Entry(GameManager::Instance->DataManager->Catalogue(area), entry);
  return std::string(kQuestion) + (named ? named->taskName : "") + "?";
}

Unlock* PurchaseDialog::OpenPad(EventType kind, int otherId) {
  GameManager* gm = GameManager::Instance;
  if (!gm) return nullptr;
  for (auto& [padId, pad] : gm->UnlockDictionary)
    if (pad && pad->eventType == kind && pad->otherId == otherId) return pad;
  return nullptr;
}

PurchaseDialog::Outcome PurchaseDialog::BuyThroughPad(Area area, int entry, EventType kind,
                                                      int otherId, float tablePrice, bool built) {
  if (built) return Outcome::Built;
  Unlock* pad = OpenPad(kind, otherId);
  // An open pad's own flag decides; tablePrice counts only without one. A table price of -1 then
  // skips the gold test and ends in the availability tip.
  const bool adPaid = pad ? pad->isAdvertising : tablePrice == -1.0f;
  const float price = pad ? pad->Remaining() : tablePrice;
  GameManager& gm = *GameManager::Instance;
  // Gold equal to the price is enough. This runs before the availability test, so a player short
  // of gold sees the gold tip even when no pad is open.
  if (!adPaid && gm.Record().currencyData.gold < price) {
    BuyingTips(kNoGold);
    return Outcome::Refused;
  }
  TaskBase& catalogue = gm.DataManager->Catalogue(area);
  // No open pad means the area has not come up for building yet.
  if (!catalogue.ChooseTask(entry) || !pad) {
    const TaskBase* hinted = Entry(catalogue, entry);
    BuyingTips(hinted ? hinted->taskTips : "");
    return Outcome::Refused;
  }
  if (adPaid) {
    pad->Complete();
    return Outcome::AdAsked;
  }
  pad->PayRest();
  return Outcome::Paid;
}

// Looks the pad up again rather than keeping a pointer across the caller's delay; if it is no
// longer listed, nothing happens.
void PurchaseDialog::Complete(EventType kind, int otherId) {
  if (Unlock* pad = OpenPad(kind, otherId)) pad->Complete();
}
