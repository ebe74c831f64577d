/*
 * Fills in the question for one cemetery or belt and buys it. Init stores the index, and Buy later
 * uses it to pick the built flag and the price from the list and table matching area_, so Init has
 * to run first.
 */
#include "ui/AreaDialog.h"

#include "core/CemeteryData.h"
#include "core/ConveyorBeltData.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIText.h"

void AreaDialog::Reflect(engine::FieldVisitor& v) {
  v("taskName", taskName);
  v("buyingTips", buyingTips);
}

void AreaDialog::Init(int padId, int index) {
  id = padId;
  otherId = index;
  if (taskName) taskName->SetText(Question(area_, otherId));
}

PurchaseDialog::Outcome AreaDialog::Buy() {
  GameManager& gm = *GameManager::Instance;
  const GameData& data = gm.Record();
  const bool cemetery = area_ == Area::CEMETERY;
  const std::vector<bool>& built = cemetery ? data.CemeteryList : data.ConveyorBeltList;
  const auto slot = static_cast<std::size_t>(otherId);
  // Rejects negative indices and those past the list's end before slot is used to index anything.
  if (otherId < 0 || slot >= built.size()) return Outcome::Refused;
  const int price = cemetery ? gm.DataManager->CemeteryDataList.at(slot).price
                             : gm.DataManager->ConveyorBeltDataList.at(slot).price;
  return BuyThroughPad(area_, otherId, kind_, otherId, static_cast<float>(price), built[slot]);
}
