/*
 * Binds the operation names to the virtual purchase methods, so a subclass's override runs, and
 * exposes the widget fields to a visitor by name.
 */
#include "economy/BuyButBase.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIText.h"

BuyButBase::BuyButBase() {
  DefineOperation("BuyBut", [this] { BuyBut(); });
  DefineOperation("NewBuyBut", [this] { NewBuyBut(); });
}

void BuyButBase::Reflect(engine::FieldVisitor& v) {
  v("m_Button", m_Button);
  v("gold_Text", gold_Text);
  v("obj_Advertise", obj_Advertise);
  v("LvIconList", LvIconList);
}
