#pragma once
// Reading the state dump in staged-play tests: a member by its path, and a pad by its kind.
#include <cctype>
#include <initializer_list>
#include <string>

#include "platform/engine/Json.h"

namespace testing_support {

// A member of the dump by its path; digits index arrays: {"guideLines", "0", "from"}. Null
// when the path is not there.
inline const engine::JsonValue& At(const engine::JsonValue& v,
                                   std::initializer_list<const char*> path) {
  static const engine::JsonValue none;
  const engine::JsonValue* at = &v;
  for (const char* key : path) {
    if (at->IsArray() && std::isdigit(static_cast<unsigned char>(key[0]))) {
      const std::size_t i = std::stoul(key);
      at = i < at->AsArray().size() ? &at->AsArray()[i] : nullptr;
    } else {
      at = at->Find(key);
    }
    if (!at) return none;
  }
  return *at;
}

inline std::size_t Size(const engine::JsonValue& v) { return v.IsArray() ? v.AsArray().size() : 0; }

// The dump's pad of that kind ("BUYCEMETERY") and thing, or null.
inline const engine::JsonValue* Pad(const engine::JsonValue& dump, const std::string& kind,
                                    int otherId) {
  const engine::JsonValue& pads = At(dump, {"pads"});
  for (std::size_t i = 0; i < Size(pads); ++i) {
    const engine::JsonValue& pad = pads.AsArray()[i];
    if (pad.Find("kind")->AsString() == kind && pad.Find("otherId")->AsInt() == otherId)
      return &pad;
  }
  return nullptr;
}

}  // namespace testing_support
