// Any bytes given to the JSON reader: it answers with a value or an error, never a crash, and
// a value it read prints as text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto value = engine::Json::Parse(text, error);
  if (!value) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string printed = engine::Json::Print(*value);
  const auto again = engine::Json::Parse(printed, error);
  if (!again || engine::Json::Print(*again) != printed) std::abort();
  return 0;
}
