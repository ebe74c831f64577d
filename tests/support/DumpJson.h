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

}  // namespace testing_support
