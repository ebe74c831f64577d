#pragma once
// The data directory and the store hold the player's game: other local users may not read
// them. The directory is made 0700 and the database file 0600 when they are first created;
// SQLite gives its -wal and -shm files the mode of the database. What exists already keeps
// the mode it has.
#include <filesystem>
#include <system_error>

namespace backend {

// Creates dir (0700) and any missing parents (as the umask says). Fine when dir exists.
void CreatePrivateDirectory(const std::filesystem::path& dir, std::error_code& error);
// Creates an empty file (0600) when none is there; an existing one is left as it is.
void CreatePrivateFile(const std::filesystem::path& file);

}  // namespace backend
