#pragma once
// The dialog that asks whether to build one conveyor belt ("是否要解锁2号运输带?").
// Confirming buys through the belt's unlock pad (see PurchaseDialog) and frees the player.
// Opened by UIManager::OpenPanel_ConveyorBeltPurchase.
#include "ui/AreaDialog.h"

class Panel_ConveyorBeltPurchase : public AreaDialog {
 public:
  Panel_ConveyorBeltPurchase() : AreaDialog(Area::CONVEYORBELT, EventType::CONVEYORBELT) {}
  void BuyBut() override;
};
