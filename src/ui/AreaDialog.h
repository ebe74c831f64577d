#pragma once
// What the cemetery and belt dialogs share: the question about one cemetery or belt
// ("是否要解锁3号墓地?") and buying it through its pad (see PurchaseDialog).
#include "ui/PurchaseDialog.h"

class AreaDialog : public PurchaseDialog {
 public:
  int id = 0;                          // the pad's id
  int otherId = 0;                     // the cemetery's or belt's index
  engine::UIText* taskName = nullptr;  // scene-set: the question

  using PurchaseDialog::Init;
  // Runs at every opening: the question for that cemetery or belt.
  void Init(int id, int otherId);

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  AreaDialog(Area area, EventType kind) : area_(area), kind_(kind) {}
  // Buys otherId through its pad at its table price (Refused for an index the tables lack).
  Outcome Buy();
  // Completes the pad of that index once it is fully paid.
  void Build(int index) const { Complete(kind_, index); }

 private:
  Area area_;
  EventType kind_;
};
