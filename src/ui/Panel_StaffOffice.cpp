/*
 * Passes the panel's four label fields to the visitor by name, after those of OfficeDialog.
 */
#include "ui/Panel_StaffOffice.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/UIText.h"

void Panel_StaffOffice::Reflect(engine::FieldVisitor& v) {
  OfficeDialog::Reflect(v);
  v("aISpeedLv", aISpeedLv);
  v("hearseSpeedLv", hearseSpeedLv);
  v("hearseLoadLv", hearseLoadLv);
  v("hearseCargoLv", hearseCargoLv);
}
