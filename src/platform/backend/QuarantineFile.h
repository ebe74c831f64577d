#pragma once
// Moving an unreadable database out of the way without losing it: settings.db becomes
// settings.db.corrupt-YYYYMMDD-HHMMSS (with -2, -3... when that name is taken), and its -wal
// and -shm files move beside it under the same new name, so SQLite can still open the copy.
#include <filesystem>

#include "platform/engine/LocalClock.h"

namespace backend {

// Returns the new path of the file. Throws StoreError when the file cannot be moved.
std::filesystem::path QuarantineFile(const std::filesystem::path& file,
                                     const engine::LocalDateTime& now);

}  // namespace backend
