/*
 * Takes the directory's lock before opening the database, so a run that fails to get the lock
 * throws its message without touching the store.
 */
#include "app/StoreAccess.h"

#include <stdexcept>

#include "platform/backend/SqliteSettingsStore.h"

namespace app {

OpenedStore OpenSettingsStore(const std::string& dataDir) {
  std::string busy;
  std::unique_ptr<backend::DataDirLock> lock = backend::DataDirLock::Take(dataDir, busy);
  if (!lock) throw std::runtime_error(busy);
  backend::SqliteSettingsStore::OpenResult opened = backend::SqliteSettingsStore::Open(dataDir);
  return {std::move(lock), std::move(opened.store), std::move(opened.warning)};
}

}  // namespace app
