#include "platform/backend/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace backend {

void CreatePrivateDirectory(const std::filesystem::path& dir, std::error_code& error) {
  error.clear();
  const std::filesystem::path parent = dir.parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  if (error) return;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    error = std::error_code(errno, std::generic_category());
}

void CreatePrivateFile(const std::filesystem::path& file) {
  // Any failure (it exists, the directory is read-only) is left to the opener to report.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}

}  // namespace backend
