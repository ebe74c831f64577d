// Records written straight to text come out byte for byte as the tree writer and Print make
// them, for the values whose text is easy to get wrong: float and int extremes, NaN and
// infinities, escapes and broken UTF-8, empty and absent containers, the rare field kinds.
#include "platform/engine/JsonTextWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/JsonFixture.h"
#include "platform/engine/JsonFields.h"

namespace {

// A small record to nest in the list, the optional and the maps of Sample.
struct Inner {
  float f = 0.0f;
  std::string s;
  void Reflect(engine::FieldVisitor& v) { v("f", f)("s", s); }
};

// Holds one field of each kind under test. The defaults matter too, since the first test writes
// them untouched.
struct Sample {
  bool b = false;
  int i = 0;
  float f = 0.0f;
  std::string s;
  engine::Vector3 v3;
  engine::Vector2 v2;
  engine::Quaternion q;
  engine::Color c;
  // Stays null in all the tests here.
  engine::GameObject* object = nullptr;
  std::vector<float> floats;
  std::vector<bool> flags;
  std::vector<Inner> inners;
  std::optional<Inner> maybe;
  std::map<int, Inner> byId;
  std::map<std::string, int> byName;
  // Both writers learn the fields through this one method, so a field left out here would be
  // missing from both texts and the comparison would not notice.
  void Reflect(engine::FieldVisitor& v) {
    v("b", b)("i", i)("f", f)("s", s)("v3", v3)("v2", v2)("q", q)("c", c)("object", object);
    v("floats", floats)("flags", flags)("inners", inners)("maybe", maybe)("byId", byId);
    v("byName", byName);
  }
};

class TextWriter : public qa_test::JsonFixture {
 protected:
  // The tree's text is the yardstick. The record is not const because Reflect is not. Nothing
  // clears text_ between calls, so Write has to start its text afresh each time or the second
  // comparison in a test would fail.
  template <class T>
  void ExpectSameTextAsTheTree(T& record) {
    const std::string tree = engine::Json::Print(engine::JsonFieldWriter::Write(record));
    writer_->Write(record);
    EXPECT_EQ(text_, tree);
  }
  void SetUp() override {
    // This override replaces the base fixture's SetUp, so it has to call it.
    qa_test::JsonFixture::SetUp();
    sink_ = engine::Json::MakeCompactSink(text_);
    ASSERT_TRUE(sink_);
    writer_ = std::make_unique<engine::JsonTextWriter>(text_, *sink_);
  }
  // Members are destroyed in reverse order, so the writer goes before the sink and the sink before
  // the text they were built on. Keep this order.
  std::string text_;
  std::unique_ptr<engine::JsonTextSink> sink_;
  std::unique_ptr<engine::JsonTextWriter> writer_;
};

TEST_F(TextWriter, EmptyRecordsListsMapsAndAnAbsentRecord) {
  Sample sample;
  ExpectSameTextAsTheTree(sample);
}

TEST_F(TextWriter, NumbersAtTheirEdges) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // 16777217 is 2^24 + 1, which a float rounds to 16777216. JSON has no number for NaN or the
  // infinities, so the two writers must agree on what stands in their place.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     3.0f,
                                     1e20f,
                                     1e-7f,
                                     16777217.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(),
                                     1234.5f,
                                     std::nanf(""),
                                     kInf,
                                     -kInf,
                                     0.3f,
                                     100.0f / 3.0f};
  for (float f : floats) {
    Sample sample;
    sample.f = f;
    // For the largest float, f * 7 overflows to infinity, so one record mixes finite and infinite
    // parts.
    sample.v3 = {f, -f, f * 7.0f};
    sample.v2 = {f, 1.0f};
    // A third of the smallest denormal rounds to zero.
    sample.floats = {f, f / 3.0f};
    SCOPED_TRACE(f);
    ExpectSameTextAsTheTree(sample);
  }
  // The smallest int has no positive counterpart, so code that drops the sign before writing the
  // digits would overflow.
  for (int i : {0, -1, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    Sample sample;
    sample.i = i;
    sample.byName["n"] = i;
    SCOPED_TRACE(i);
    ExpectSameTextAsTheTree(sample);
  }
}

TEST_F(TextWriter, StringsWithEscapesUnicodeAndBrokenUtf8) {
  // The length of 18 keeps the nul byte and what follows it, where a plain literal would end at
  // the nul. The bytes ff and fe never occur in valid UTF-8, and 1f is the last of the control
  // characters that JSON requires to be escaped.
  const std::vector<std::string> strings = {"",
                                            "plain",
                                            "quote \" and \\ slash /",
                                            std::string("nul \0 tab \t bell \a", 18),
                                            "建造墓地",
                                            "\xff\xfe broken",
                                            "\x7f del",
                                            "\x1f unit separator",
                                            " !#$%&'()*+,-./09:;<=>?@AZ[]^_`az{|}~",
                                            std::string(300, 'x')};
  for (const std::string& s : strings) {
    Sample sample;
    sample.s = s;
    sample.inners = {{1.0f, s}, {}};
    // Here the string is a key, which needs the same escaping as a value.
    sample.byName[s] = 1;
    sample.maybe = Inner{2.0f, s};
    SCOPED_TRACE(s);
    ExpectSameTextAsTheTree(sample);
  }
}

TEST_F(TextWriter, EveryFieldKindFilledIn) {
  Sample sample;
  sample.b = true;
  sample.q = engine::Quaternion::Euler(10.0f, 90.0f, -30.0f);
  sample.c = engine::Color{0.2f, 0.4f, 1.0f, 0.5f};
  sample.flags = {true, false, true};
  sample.byId = {{-3, {0.5f, "a"}}, {14, {}}};
  // Present but blank, unlike the absent one in the first test.
  sample.maybe = Inner{};
  ExpectSameTextAsTheTree(sample);
  ExpectSameTextAsTheTree(sample);  // the same writer again gives the same text
}

TEST_F(TextWriter, AGameRecordInPlay) {
  GameData record;
  // The starting values come first, and the lines below then change a few fields on top of them.
  record.OneGameInit();
  record.currencyData.gold = -12.75f;
  record.bossOfficePrice = GameData::UnlockData{350.0f};
  record.CemeteryPrice[4] = {0.1f};
  record.MoneyDic[GameData::kUrnMoneyKey] = 5;
  record.IncineratorList.push_back({true, {3.25f}});
  ExpectSameTextAsTheTree(record);
}

}  // namespace
