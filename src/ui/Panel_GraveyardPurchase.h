#pragma once
// The dialog that asks whether to build one cemetery ("是否要解锁3号墓地?"). Confirming buys
// through the cemetery's unlock pad (see PurchaseDialog): the player digs for a moment, then
// the pad completes and the grave pit stands. Opened by UIManager::OpenPanel_GraveyardPurchase.
#include "ui/AreaDialog.h"

class Panel_GraveyardPurchase : public AreaDialog {
 public:
  Panel_GraveyardPurchase() : AreaDialog(Area::CEMETERY, EventType::BUYCEMETERY) {}
  void BuyBut() override;
};
