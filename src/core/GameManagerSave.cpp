// GameManager's part in saving: what the player is told when a save fails, and the retries.
#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/StatisticsStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

// One line each: the notice does not wrap.
constexpr const char* kSaveFailed = "The game cannot be saved (disk full?): retrying";
constexpr const char* kSavedAgain = "The game is saved again";
constexpr float kSavedAgainSeconds = 4.0f;

}  // namespace

void GameManager::SaveFinished(bool written) {
  if (!written) {
    // Tested before the flag is set, so a run of failures shows the notice once, while each
    // failure still moves retryAt forward.
    if (!saveRun.failing) NoticeSave(kSaveFailed, 0.0f);
    saveRun.failing = true;
    saveRun.retryAt = engine::Time::SinceLaunch() + SaveRun::kRetrySeconds;
    return;
  }
  if (!saveRun.failing) return;
  saveRun.failing = false;
  NoticeSave(kSavedAgain, kSavedAgainSeconds);
}

void GameManager::NoticeSave(const std::string& message, float seconds) {
  Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  if (panel) {
    panel->ShowSaveNotice(message, seconds);
    return;
  }
  // Only one notice is kept: while there is no panel, a later message replaces an earlier one.
  saveRun.notice = message;
  saveRun.noticeSeconds = seconds;
}

void GameManager::RetryFailedSave() {
  // SaveFinished clears failing when a save succeeds, so the retries stop by themselves; until
  // then each failure sets the next time to try.
  if (saveRun.failing && engine::Time::SinceLaunch() >= saveRun.retryAt) Save();
}

void GameManager::LoadStatistics() {
  StatisticsStore::Stored stored =
      StatisticsStore::Load(engine::Engine::Current().Settings(), sceneType);
  if (!stored.problem.empty()) MyDebug::Log(stored.problem);
  // Restored before the wallet is attached, so what the wallet counts from then on adds to the
  // stored totals and is not overwritten by them.
  statistics_.Restore(stored.counts);
  wallet_.CountInto(&statistics_);
}
