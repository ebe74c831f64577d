#pragma once
// The staff office's dialog (see OfficeDialog). Opened by UIManager::OpenPanel_StaffOffice.
#include "ui/OfficeDialog.h"

class Panel_StaffOffice : public OfficeDialog {
 public:
  // Scene-set labels of the main view; the code never writes them.
  engine::UIText* aISpeedLv = nullptr;
  engine::UIText* hearseSpeedLv = nullptr;
  engine::UIText* hearseLoadLv = nullptr;
  engine::UIText* hearseCargoLv = nullptr;

  Panel_StaffOffice() : OfficeDialog(EventType::STAFFOFFICE) {}
  void Reflect(engine::FieldVisitor& v) override;
};
