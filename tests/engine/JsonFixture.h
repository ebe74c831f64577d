#pragma once
// Tests of JSON text: the nlohmann codec installed, and text parsed with a failure reported.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"

namespace qa_test {

class JsonFixture : public ::testing::Test {
 protected:
  void SetUp() override { backend::InstallJsonCodec(); }
  static engine::JsonValue Parse(const std::string& text) {
    std::string error;
    std::optional<engine::JsonValue> v = engine::Json::Parse(text, error);
    if (!v) {
      ADD_FAILURE() << text << ": " << error;
      return engine::JsonValue{};
    }
    return std::move(*v);
  }
};

}  // namespace qa_test
