#include "platform/backend/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace backend {

namespace {

std::string SystemError(const std::string& what, int code) {
  return what + ": " + std::strerror(code);
}

// Whether the target may be replaced: it is absent or a regular file (whose mode is put in
// mode). A symbolic link is looked at itself, never followed.
bool MayReplace(const std::string& target, bool& exists, mode_t& mode, std::string& error) {
  struct stat st {};
  exists = lstat(target.c_str(), &st) == 0;
  if (!exists) {
    if (errno == ENOENT) return true;
    error = SystemError("cannot look at " + target, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "cannot write " + target + ": it is " +
            (S_ISLNK(st.st_mode) ? "a symbolic link" : "not a regular file") +
            ", and only a regular file is replaced (left it alone)";
    return false;
  }
  mode = st.st_mode & 07777;
  return true;
}

// A new file of a name nobody else uses, beside the target; -1 with errno on failure. O_EXCL
// refuses any name already there, a symbolic link included.
int CreateUnique(const std::filesystem::path& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  std::random_device entropy;
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 64; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld-%08x%04x.tmp", static_cast<long>(getpid()),
                  entropy(), counter++ & 0xffffu);
    name = (dir / ("." + target.filename().string() + suffix)).string();
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// 0 when every byte is on the disk, else the errno.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

bool ReplaceFile(const std::string& target, std::string_view bytes, std::string& error) {
  bool exists = false;
  mode_t mode = 0;
  if (!MayReplace(target, exists, mode, error)) return false;

  std::string temp;
  const int fd = CreateUnique(target, temp);
  if (fd < 0) {
    error = SystemError("cannot write " + target, errno);
    return false;
  }
  int failure = exists && fchmod(fd, mode) != 0 ? errno : WriteAll(fd, bytes);
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    error = SystemError("cannot write " + target, failure);
    unlink(temp.c_str());
    return false;
  }
  // Looked at once more just before: what was put there meanwhile is not replaced either.
  if (!MayReplace(target, exists, mode, error)) {
    unlink(temp.c_str());
    return false;
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    error = SystemError("cannot replace " + target, errno);
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace backend
