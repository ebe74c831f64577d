#include "platform/backend/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/backend/PrivateFiles.h"

namespace backend {

namespace {

// The process id the holder wrote, as text ("" when the file holds none).
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  std::string pid(text, got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

// Only the message of a refused second game reads it, so a failed write changes nothing.
void WriteHolder(int fd) {
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  if (ftruncate(fd, 0) != 0) return;
  const ssize_t wrote = pwrite(fd, pid.data(), pid.size(), 0);
  static_cast<void>(wrote);
}

}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::filesystem::path& dataDir,
                                               std::string& error) {
  std::error_code ignored;  // a directory that cannot be made is reported by the store
  CreatePrivateDirectory(dataDir, ignored);
  const std::filesystem::path file = dataDir / kFileName;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
  int rc = 0;
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) {
    WriteHolder(fd);
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
  }
  const bool held = errno == EWOULDBLOCK;
  const std::string holder = held ? HolderOf(fd) : std::string();
  close(fd);
  if (!held) return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
  error = "another Quiet Acres" + (holder.empty() ? std::string() : " (process " + holder + ")") +
          " is using the data directory " + dataDir.string() +
          "; quit it first, or give another --data-dir";
  return nullptr;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace backend
