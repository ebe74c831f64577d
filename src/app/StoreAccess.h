#pragma once
// Opens the settings store of a data directory for the program and its tools.
#include <memory>
#include <string>

#include "platform/engine/SettingsStore.h"

namespace app {

struct OpenedStore {
  std::unique_ptr<engine::SettingsStore> store;
  std::string warning;  // e.g. an unreadable database was moved aside (empty when none)
};

// Throws std::runtime_error with a clear message when the store cannot be opened at all.
OpenedStore OpenSettingsStore(const std::string& dataDir);

}  // namespace app
