// The engine's JSON value and the nlohmann codec behind it.
#include "platform/engine/Json.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/JsonFixture.h"
#include "platform/backend/NlohmannJsonCodec.h"

namespace {

using engine::JsonValue;

// Inside this namespace the plain name Json means this fixture, so the tests spell engine::Json in
// full to reach the real one.
class Json : public qa_test::JsonFixture {};

struct PrintCase {
  JsonValue value;
  const char* text;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one Json already has.
class JsonPrints : public Json, public ::testing::WithParamInterface<PrintCase> {};

// Float and Double differ in precision: 0.1f widened to a double would print as
// 0.10000000149011612, so a Float has to be printed from its own shortest digits. A whole Float
// keeps ".0" so that it reads back as a Float, while Int(15) stays "15".
INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonPrints,
    ::testing::Values(PrintCase{JsonValue::Float(15.0f), "15.0"},
                      PrintCase{JsonValue::Float(0.1f), "0.1"},
                      PrintCase{JsonValue::Float(8.333333f), "8.333333"},
                      PrintCase{JsonValue::Float(1234567.0f), "1234567.0"},
                      PrintCase{JsonValue::Float(-0.5f), "-0.5"},
                      PrintCase{JsonValue::Double(0.1), "0.1"}, PrintCase{JsonValue::Int(15), "15"},
                      PrintCase{JsonValue::Bool(false), "false"},
                      PrintCase{JsonValue::Null(), "null"},
                      PrintCase{JsonValue::String("建造墓地 \"1\""), "\"建造墓地 \\\"1\\\"\""}));

TEST_P(JsonPrints, WholeFloatsKeepAFractionAndFloatsPrintTheirShortestText) {
  EXPECT_EQ(engine::Json::Print(GetParam().value), GetParam().text);
}

// The keys are deliberately out of alphabetical order: a sorted map would print "alpha" first.
TEST_F(Json, ObjectsKeepTheirMemberOrder) {
  const std::string text = R"({"zeta":1,"alpha":[1.5,"x",null],"mid":{"b":true,"a":false}})";
  EXPECT_EQ(engine::Json::Print(Parse(text)), text);
}

TEST_F(Json, NumbersRememberWhetherTheyWereWrittenWhole) {
  // 1e3 is a whole number in value but not in spelling, so it reads as a Float; only plain digits
  // give an Int.
  JsonValue v = Parse(R"({"i":15,"f":15.0,"e":1e3})");
  EXPECT_TRUE(v.Find("i")->IsInt());
  EXPECT_EQ(v.Find("f")->GetType(), JsonValue::Type::Float);
  EXPECT_EQ(v.Find("e")->GetType(), JsonValue::Type::Float);
  EXPECT_DOUBLE_EQ(v.Find("e")->AsDouble(), 1000.0);
  EXPECT_EQ(v.Find("absent"), nullptr);
}

TEST_F(Json, SetReplacesAMemberInPlace) {
  JsonValue o = JsonValue::MakeObject();
  o.Set("a", JsonValue::Int(1));
  o.Set("b", JsonValue::Int(2));
  o.Set("a", JsonValue::Int(3));
  // The second Set of "a" overwrites 1 in the first position, neither adding a duplicate nor
  // moving the member behind "b".
  EXPECT_EQ(engine::Json::Print(o), R"({"a":3,"b":2})");
  EXPECT_EQ(engine::Json::Print(o, 2), "{\n  \"a\": 3,\n  \"b\": 2\n}");
}

TEST_F(Json, BrokenTextIsAnErrorWithADescription) {
  // In turn: no text at all, a member without a value, an unclosed array, text after a complete
  // value, and a literal cut short.
  for (const char* text : {"", "{\"a\":}", "[1, 2", "{\"a\":1} trailing", "nul"}) {
    std::string error;
    EXPECT_FALSE(engine::Json::Parse(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// Values built deeper than any text may be (a chain of a million arrays or objects) go
// without overflowing the stack: when destroyed, replaced, or moved over.
TEST(JsonDepth, AMillionNestedValuesAreDestroyedWithoutRecursion) {
  constexpr int kDepth = 1000000;
  for (const bool objects : {false, true}) {
    JsonValue deep = JsonValue::Int(0);
    // Each round wraps the chain so far in one more container. It is moved, not copied, so the
    // cost of a round does not grow with the depth.
    for (int i = 0; i < kDepth; ++i) {
      JsonValue outer = objects ? JsonValue::MakeObject() : JsonValue::MakeArray();
      if (objects)
        outer.Set("m", std::move(deep));
      else
        outer.Push(std::move(deep));
      deep = std::move(outer);
    }
    // The chain hangs beside a leaf and below two more arrays, so the teardown also meets a
    // container with several children.
    JsonValue sibling = JsonValue::MakeArray();
    sibling.Push(JsonValue::String("leaf"));
    sibling.Push(std::move(deep));
    JsonValue holder = JsonValue::MakeArray();
    holder.Push(std::move(sibling));
    holder = JsonValue::Int(1);  // the million levels go here
    EXPECT_EQ(holder, JsonValue::Int(1));
  }
}

}  // namespace
