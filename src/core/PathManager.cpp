/*
 * Publishes the scene's route holder through Instance and hands its fields to the engine by name.
 */
#include "core/PathManager.h"

#include "characters/PathDefine.h"
#include "platform/engine/GameObject.h"

void PathManager::Awake() { Instance = this; }

void PathManager::OnDestroy() {
  // A newer instance may already have taken over; its pointer must stay.
  if (Instance == this) Instance = nullptr;
}

void PathManager::Reflect(engine::FieldVisitor& v) {
  v("carPath1", carPath1);
  v("carPath2", carPath2);
  v("DoktoPath", DoktoPath);
  v("AIQueuePanth", AIQueuePanth);
  v("CarryPanthList_1", CarryPanthList_1);
  v("CarryPanthList_2", CarryPanthList_2);
  v("WorshipPanthList", WorshipPanthList);
}
