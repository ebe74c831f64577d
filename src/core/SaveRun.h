#pragma once
// How saving goes during one scene's run, beside the record (GameManager::saveRun): when the
// last save was, whether a purchase holds saves back until it is whole, whether the store
// refuses writes, and the notice for the player that waits for the main panel.
#include <string>

struct SaveRun {
  double lastSaveAt = 0.0;  // time since launch (s) of the last save, or of the scene's start
  int holds = 0;            // purchases under way: saves wait until the last one ends
  bool heldBack = false;    // a save was asked for while held
  bool failing = false;     // the last save could not be written
  double retryAt = 0.0;     // time since launch (s) of the next try while failing
  std::string notice;       // shown by the main panel when it starts (empty: none)
  float noticeSeconds = 0.0f;

  static constexpr double kRetrySeconds = 5.0;
};
