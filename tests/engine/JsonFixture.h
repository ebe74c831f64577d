#pragma once
// Tests of JSON text: the nlohmann codec installed, and text parsed with a failure reported.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"

namespace qa_test {

class JsonFixture : public ::testing::Test {
 protected:
  void SetUp() override { backend::InstallJsonCodec(); }
  static engine::JsonValue Parse(const std::string& text) {
    std::string error;
    auto v = engine::Json::Parse(text, error);
    EXPECT_TRUE(v.has_value()) << text << ": " << error;
    return v.value_or(engine::JsonValue{});
  }
};

}  // namespace qa_test
