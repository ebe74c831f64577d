#pragma once
// The boss office's dialog (see OfficeDialog). Opened by UIManager::OpenPanel_BossOffice.
#include "ui/OfficeDialog.h"

class Panel_BossOffice : public OfficeDialog {
 public:
  Panel_BossOffice() : OfficeDialog(EventType::BOSSOFFICE) {}
};
