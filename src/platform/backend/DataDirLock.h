#pragma once
// One game at a time on a data directory. A running game holds an advisory lock on the file
// quietacres.lock in its data directory for the whole run (flock, with its process id written
// in the file for the message); a second game, and the tools that write the store, find it
// taken and refuse instead of saving over each other. The system drops the lock when the
// process ends in any way (a kill included), so a lock file left behind never blocks a start.
#include <filesystem>
#include <memory>
#include <string>

namespace backend {

class DataDirLock {
 public:
  static constexpr const char* kFileName = "quietacres.lock";

  // The lock of dataDir (created 0700 with its parents when missing), or nullptr with a
  // one-line reason in error when another process holds it. When the lock cannot be taken for
  // any other reason (a read-only directory, a file system without locks) the holder is
  // returned unlocked: opening the store then says what is wrong, or the game plays as before.
  static std::unique_ptr<DataDirLock> Take(const std::filesystem::path& dataDir,
                                           std::string& error);
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock();

  bool Locked() const { return fd_ >= 0; }

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}

  int fd_;
};

}  // namespace backend
