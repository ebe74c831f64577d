/*
 * Publishes the scene's markers through Instance from Awake until OnDestroy and passes each field
 * with its name to the engine's visitor.
 */
#include "core/PointManager.h"

#include "platform/engine/GameObject.h"

void PointManager::Awake() { Instance = this; }

void PointManager::OnDestroy() {
  // Clears the pointer only if it is still this one, so destroying an old manager after a new one
  // has awoken leaves the new one reachable.
  if (Instance == this) Instance = nullptr;
}

// A marker field added to the class needs a line here too, or the visitor never sees it.
void PointManager::Reflect(engine::FieldVisitor& v) {
  v("m_BirthPoint", m_BirthPoint);
  v("AIBirthPoint1", AIBirthPoint1);
  v("AIBirthPoint2", AIBirthPoint2);
  v("AIBirthPoint3", AIBirthPoint3);
  v("staffOfficePoint", staffOfficePoint);
  v("bossOfficePoint", bossOfficePoint);
  v("PiggyBankPos", PiggyBankPos);
  v("PiggyBankUIPos", PiggyBankUIPos);
  v("NewbieMoneypos", NewbieMoneypos);
  v("IncineratorAIPoint", IncineratorAIPoint);
  v("IncineratorAIPoint1", IncineratorAIPoint1);
  v("IncineratorMoneyPos", IncineratorMoneyPos);
  v("m_BalanceCarPos", m_BalanceCarPos);
  v("m_CoffinBuffPos", m_CoffinBuffPos);
  v("m_WitchHatPos", m_WitchHatPos);
  v("m_Doktor_ADPos", m_Doktor_ADPos);
  v("m_ConveyorBeltPoint", m_ConveyorBeltPoint);
  v("m_ConveyorBeltUIPoint", m_ConveyorBeltUIPoint);
  v("m_TombstonePos", m_TombstonePos);
  v("m_LinePos", m_LinePos);
  v("m_IncineratorPoint", m_IncineratorPoint);
  v("m_CineraryCasketAIPoint", m_CineraryCasketAIPoint);
  v("m_CineraryCasketAIPoint1", m_CineraryCasketAIPoint1);
}
