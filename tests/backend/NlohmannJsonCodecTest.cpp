// The nlohmann codec reads text into the engine's JSON values: a member name given twice in
// one object is an error naming the member and where it sits, never a silent overwrite.
#include "platform/backend/NlohmannJsonCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/JSONTool.h"
#include "engine/JsonFixture.h"
#include "platform/engine/Json.h"
#include "support/NewGameRecord.h"

namespace {

using engine::JsonValue;

class JsonCodec : public qa_test::JsonFixture {};

struct DuplicateCase {
  const char* text;
  const char* message;  // part of the error
};

class DuplicateMembers : public JsonCodec, public ::testing::WithParamInterface<DuplicateCase> {};

INSTANTIATE_TEST_SUITE_P(
    Texts, DuplicateMembers,
    ::testing::Values(
        DuplicateCase{R"({"a":1,"a":2})", "duplicate member \"a\" in the top-level object"},
        DuplicateCase{R"({"a":1,"b":{"c":1,"d":[],"c":{}}})", "duplicate member \"c\" in b"},
        DuplicateCase{R"({"list":[{"k":1},{"k":2,"k":2}]})", "duplicate member \"k\" in list[1]"},
        DuplicateCase{R"([[0],[1,{"x":{"y":0,"y":0}}]])", "duplicate member \"y\" in [1][1].x"},
        DuplicateCase{R"({"":1,"":1})", "duplicate member \"\""}));

TEST_P(DuplicateMembers, AreAnErrorNamingTheMemberAndWhereItSits) {
  std::string error;
  EXPECT_FALSE(engine::Json::Parse(GetParam().text, error).has_value());
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Objects far larger than any the game writes are checked as surely (and as fast).
TEST_F(JsonCodec, ALargeObjectFindsItsDuplicateToo) {
  std::string text = "{";
  for (int i = 0; i < 20000; ++i)
    text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  const std::string whole = text + "\"last\":0}";
  EXPECT_EQ(Parse(whole).AsObject().size(), 20001u);
  std::string error;
  EXPECT_FALSE(engine::Json::Parse(text + "\"m7\":0}", error).has_value());
  EXPECT_NE(error.find("duplicate member \"m7\" in the top-level object"), std::string::npos)
      << error;
  EXPECT_FALSE(engine::Json::Parse(text + "\"m19999\":0}", error).has_value());
}

TEST_F(JsonCodec, TheSameNameInDifferentObjectsIsFine) {
  const std::string text = R"({"a":{"id":1},"b":[{"id":2},{"id":3,"ID":4}],"id":5})";
  EXPECT_EQ(engine::Json::Print(Parse(text)), text);
}

TEST_F(JsonCodec, KeepsNumberKindsStringsAndNesting) {
  const JsonValue v = Parse(R"({"i":-7,"u":18446744073709551615,"f":0.25,"s":"墓地\n",)"
                            R"("n":null,"t":true,"deep":[[[{"x":[]}]]]})");
  EXPECT_EQ(v.Find("i")->AsInt(), -7);
  EXPECT_TRUE(v.Find("u")->IsInt());
  EXPECT_EQ(v.Find("f")->AsDouble(), 0.25);
  EXPECT_EQ(v.Find("s")->AsString(), "墓地\n");
  EXPECT_TRUE(v.Find("n")->IsNull());
  EXPECT_TRUE(v.Find("t")->AsBool());
  EXPECT_EQ(engine::Json::Print(*v.Find("deep")), R"([[[{"x":[]}]]])");
}

TEST_F(JsonCodec, ASyntaxErrorStillSaysWhere) {
  std::string error;
  EXPECT_FALSE(engine::Json::Parse("{\"a\":1,\n\"b\":}", error).has_value());
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

// Nesting as deep as the reader allows reads; one level more, or a million (a hostile file),
// is a clear error at once, whatever the containers and whether or not the text is complete.
struct NestingCase {
  const char* open;
  const char* close;
  std::size_t depth;
  bool closed;  // the text closes every level it opens
  bool reads;
};

class Nesting : public JsonCodec, public ::testing::WithParamInterface<NestingCase> {};

INSTANTIATE_TEST_SUITE_P(
    Depths, Nesting,
    ::testing::Values(NestingCase{"[", "]", engine::Json::kMaxDepth, true, true},
                      NestingCase{"{\"a\":", "}", engine::Json::kMaxDepth - 1, true, true},
                      NestingCase{"[", "]", engine::Json::kMaxDepth + 1, true, false},
                      NestingCase{"{\"a\":", "}", engine::Json::kMaxDepth + 1, true, false},
                      NestingCase{"[{\"k\":", "}]", engine::Json::kMaxDepth, true, false},
                      NestingCase{"[", "]", 1000000, true, false},
                      NestingCase{"[", "]", 1000000, false, false},
                      NestingCase{"{\"\":", "}", 200000, false, false}));

TEST_P(Nesting, IsBoundedWithAClearError) {
  const NestingCase& c = GetParam();
  std::string text;
  for (std::size_t i = 0; i < c.depth; ++i) text += c.open;
  text += "0";
  if (c.closed)
    for (std::size_t i = 0; i < c.depth; ++i) text += c.close;
  std::string error;
  const std::optional<JsonValue> value = engine::Json::Parse(text, error);
  EXPECT_EQ(value.has_value(), c.reads) << error;
  if (!c.reads && c.closed) {
    EXPECT_EQ(error, "arrays and objects nested more than " +
                         std::to_string(engine::Json::kMaxDepth) + " deep");
  }
}

// Every file the game ships is read through the same codec; none may repeat a member.
TEST_F(JsonCodec, EveryAssetFileParses) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QA_ASSET_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    EXPECT_TRUE(engine::Json::Parse(text.str(), error).has_value())
        << entry.path() << ": " << error;
    ++files;
  }
  EXPECT_GT(files, 0);
}

// A record as the store holds it reads back whole, and what the game writes reads back too.
TEST_F(JsonCodec, AStoredGameRecordReadsBack) {
  std::string error;
  std::optional<GameData> record = JSONTool::FromText(testing_support::kNewGameRecordText, error);
  ASSERT_TRUE(record.has_value()) << error;
  EXPECT_EQ(JSONTool::ToText(*record), testing_support::kNewGameRecordText);

  record->MoneyDic[100] = 7;
  record->CemeteryPrice[3] = GameData::UnlockData{42.5f};
  const std::string text = JSONTool::ToText(*record);
  std::optional<GameData> back = JSONTool::FromText(text, error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(JSONTool::ToText(*back), text);
}

}  // namespace
