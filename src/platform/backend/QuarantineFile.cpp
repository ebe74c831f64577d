/*
 * Picks one free timestamped name for the database and its companions, then renames the database
 * first and whichever companions exist after it. A failed rename surfaces as StoreError.
 */
#include "platform/backend/QuarantineFile.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "platform/backend/SqliteSettingsStore.h"

namespace backend {

namespace {

namespace fs = std::filesystem;

// The companion files SQLite keeps beside a database in WAL mode.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

// Zero-padded fields, largest unit first, make the names of four-digit years sort by time.
std::string Stamp(const engine::LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// symlink_status looks at a link itself, so a dangling link counts as taken too. Companion names
// are checked because a POSIX rename replaces an existing file without asking.
bool NameTaken(const fs::path& candidate) {
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(candidate, ignored))) return true;
  for (const char* suffix : kCompanionSuffixes)
    if (fs::exists(fs::symlink_status(fs::path(candidate.string() + suffix), ignored))) return true;
  return false;
}

fs::path FreeName(const fs::path& file, const engine::LocalDateTime& now) {
  const std::string base = file.string() + ".corrupt-" + Stamp(now);
  fs::path candidate = base;
  for (int n = 2; NameTaken(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

void Move(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error)
    throw StoreError("cannot move " + from.string() + " aside to " + to.string() + ": " +
                     error.message());
}

}  // namespace

fs::path QuarantineFile(const fs::path& file, const engine::LocalDateTime& now) {
  fs::path target = FreeName(file, now);
  Move(file, target);
  for (const char* suffix : kCompanionSuffixes) {
    // A missing companion is normal, since SQLite usually removes both when the last connection
    // closes, so it is skipped.
    const fs::path companion = file.string() + suffix;
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(companion, ignored)))
      Move(companion, fs::path(target.string() + suffix));
  }
  return target;
}

}  // namespace backend
