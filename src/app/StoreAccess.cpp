#include "app/StoreAccess.h"

#include "platform/backend/SqliteSettingsStore.h"

namespace app {

OpenedStore OpenSettingsStore(const std::string& dataDir) {
  backend::SqliteSettingsStore::OpenResult opened = backend::SqliteSettingsStore::Open(dataDir);
  return {std::move(opened.store), std::move(opened.warning)};
}

}  // namespace app
