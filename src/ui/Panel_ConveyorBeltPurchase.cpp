/*
 * Completes the belt's pad once paid, then dismisses the dialog unless refused.
 */
#include "ui/Panel_ConveyorBeltPurchase.h"

void Panel_ConveyorBeltPurchase::BuyBut() {
  const Outcome outcome = Buy();
  if (outcome == Outcome::Refused) return;
  if (outcome == Outcome::Paid) Build(otherId);
  NoBuyBut();
}
