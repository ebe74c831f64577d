#pragma once
// The state dump a run of the real program printed on standard output (--dump -), parsed.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"
#include "support/RunProgram.h"

namespace testing_support {

inline engine::JsonValue ParseDump(const ProgramResult& r) {
  backend::InstallJsonCodec();
  std::string error;
  auto dump = engine::Json::Parse(r.out, error);
  EXPECT_TRUE(dump) << error << "\n" << r.out << r.err;
  return dump ? *dump : engine::JsonValue();
}

// object's member key, failing the test (and giving null) when there is none.
inline const engine::JsonValue& At(const engine::JsonValue& object, const std::string& key) {
  static const engine::JsonValue none;
  const engine::JsonValue* found = object.Find(key);
  EXPECT_TRUE(found) << "no member " << key;
  return found ? *found : none;
}

}  // namespace testing_support
