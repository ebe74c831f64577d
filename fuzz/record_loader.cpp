// Any text given as a stored record: it loads or is refused with a reason, never a crash; and
// a record that loads writes the text a new load reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/JSONTool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<GameData> record = JSONTool::FromText(text, error);
  if (!record) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = JSONTool::ToText(*record);
  std::optional<GameData> again = JSONTool::FromText(written, error);
  if (!again || JSONTool::ToText(*again) != written) std::abort();
  return 0;
}
