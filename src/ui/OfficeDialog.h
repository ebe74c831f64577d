#pragma once
// What the two office dialogs share: a view that offers to buy the office (First) and the
// office's main view (Mian), one of them shown as the office stands or not. Confirming buys
// through the office's unlock pad (see PurchaseDialog), so the office really opens: it is
// shown, its upgrade panel opens and (the staff office) its first worker is hired, as when
// the pad is filled. The dialog then stays open on the main view.
#include "ui/PurchaseDialog.h"

namespace engine {
class GameObject;
}

class OfficeDialog : public PurchaseDialog {
 public:
  engine::GameObject* First = nullptr;  // scene-set: the view that offers to buy the office
  engine::GameObject* Mian = nullptr;   // scene-set: the office's main view

  // Runs at every opening: the main view once the office stands, else the offer.
  void Init() override;
  void BuyBut() override;
  // Also closes the office's upgrade panel when this dialog's purchase opened it away from
  // the office (the office's door closes it only when the player walks out of it).
  void NoBuyBut() override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // The staff office (STAFFOFFICE) or the boss office (BOSSOFFICE).
  explicit OfficeDialog(EventType kind) : kind_(kind) {}

 private:
  bool Staff() const { return kind_ == EventType::STAFFOFFICE; }
  bool Built() const;
  float Price() const;
  // The office's upgrade panel on the main panel.
  engine::GameObject* UpgradePanel() const;

  EventType kind_;
  bool openedUpgrades_ = false;
};
