#pragma once
// Writing a file whole or not at all: the bytes go to a new file of a unique name in the
// target's directory (created exclusively, so nothing planted there is followed or
// overwritten), which is then renamed over the target. Only a regular file is ever replaced:
// a symbolic link, a device, a directory or a pipe at the target is refused and left alone.
#include <string>
#include <string_view>

namespace backend {

// False, with a one-line reason, when nothing was replaced (the target is as it was). A new
// file gets the usual permissions (0666 less the umask); a replaced one keeps its own.
bool ReplaceFile(const std::string& target, std::string_view bytes, std::string& error);

}  // namespace backend
