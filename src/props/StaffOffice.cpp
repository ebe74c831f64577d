/*
 * Ties the reception's opening and closing to the main panel's staff office panel.
 */
#include "props/StaffOffice.h"

#include "ui/Panel_Game.h"

void StaffOffice::Open() {
  if (Panel_Game* panel = MainPanel()) panel->OpenPanelStaffOffice();
}

engine::GameObject* StaffOffice::Panel() const {
  Panel_Game* panel = MainPanel();
  return panel ? panel->PanelStaffOffice : nullptr;
}
