/*
 * Both overrides look up the main panel at each call; without one, Open does nothing and Panel
 * returns null.
 */
#include "props/BossOffice.h"

#include "ui/Panel_Game.h"

void BossOffice::Open() {
  if (Panel_Game* panel = MainPanel()) panel->OpenPanelBossOffice();
}

engine::GameObject* BossOffice::Panel() const {
  Panel_Game* panel = MainPanel();
  return panel ? panel->PanelBossOffice : nullptr;
}
