#pragma once
// Opens the settings store of a data directory for the program and its tools.
#include <memory>
#include <string>

#include "platform/backend/DataDirLock.h"
#include "platform/engine/SettingsStore.h"

namespace app {

struct OpenedStore {
  std::unique_ptr<backend::DataDirLock> lock;  // held while the store is open (goes last)
  std::unique_ptr<engine::SettingsStore> store;
  std::string warning;  // e.g. an unreadable database was moved aside (empty when none)
};

// Takes the data directory's lock for the run, then opens the store. Throws
// std::runtime_error with a clear message when another game holds the lock or the store cannot
// be opened at all.
OpenedStore OpenSettingsStore(const std::string& dataDir);

}  // namespace app
