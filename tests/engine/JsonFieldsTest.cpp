// Records and behaviours written to and read from JSON through their one field list.
#include "platform/engine/JsonFields.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonFixture.h"
#include "engine/MathExpect.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

using engine::Color;
using engine::FieldVisitor;
using engine::JsonFieldReader;
using engine::JsonFieldWriter;
using engine::JsonValue;
using engine::Quaternion;
using engine::Vector3;

// Written to JSON as its number, so these values are part of the stored form: renumbering them
// would change what existing data means.
enum class Kind { Hearse = 0, Porter = 1, Belt = 2 };

// The nested record, used below as a list element, a map value, an optional and a plain member.
// Its defaults count: members the JSON lacks keep them when a new Price is made.
struct Price {
  float price = 0.0f;
  int level = 0;
  // The one list that both writer and reader walk, so the two cannot drift apart. A field left out
  // here would be neither written nor read.
  void Reflect(FieldVisitor& v) {
    v("price", price);
    v("level", level);
  }
  bool operator==(const Price&) const = default;
};

// Holds a field for each kind of value under test. The defaulted comparison covers all of them, so
// a field added here but forgotten in Reflect shows up in the round trip once Full gives it a
// value other than its default.
struct Record {
  bool open = false;
  int count = 0;
  float gold = 0.0f;
  std::string name;
  Kind kind = Kind::Hearse;
  Vector3 spot;
  Color tint;
  std::vector<int> schedule;
  // The elements of a vector<bool> are proxies that do not bind to bool&, so this list cannot be
  // visited element by element like the others.
  std::vector<bool> flags;
  std::vector<Price> history;
  std::map<int, Price> prices;
  std::map<std::string, Price> props;
  std::optional<Price> office;
  Price boss;

  // The order here is the order of the written members, and also the order in which unknown nested
  // members are reported.
  void Reflect(FieldVisitor& v) {
    v("open", open);
    v("count", count);
    v("gold", gold);
    v("name", name);
    v("kind", kind);
    v("spot", spot);
    v("tint", tint);
    v("schedule", schedule);
    v("flags", flags);
    v("history", history);
    v("prices", prices);
    v("props", props);
    v("office", office);
    v("boss", boss);
  }
  bool operator==(const Record&) const = default;
};

// Fills the record with values that a lost field would not have by chance, among them a name
// outside ASCII, a negative map key and floats with no exact binary form.
Record Full() {
  Record r;
  r.open = true;
  r.count = 3;
  r.gold = 1234.5f;
  r.name = "殡仪馆";
  r.kind = Kind::Belt;
  r.spot = {0.1f, -2.0f, 8.333333f};
  // As bytes this is FF 00 33 80: 0.2 x 255 is 51, and 0.5 x 255 is 127.5, which rounds up to 128.
  // The alpha therefore does not come back as exactly 0.5.
  r.tint = {1.0f, 0.0f, 0.2f, 0.5f};
  r.schedule = {0, 9};
  r.flags = {true, false};
  r.history = {{1.5f, 1}};
  // Given out of order on purpose: the map sorts its keys, so -1 is written before 3.
  r.prices = {{3, {0.1f, 2}}, {-1, {15.0f, 0}}};
  r.props = {{"PiggyBank", {12.0f, 1}}};
  r.office = Price{87.5f, 4};
  r.boss = {350.0f, 1};
  return r;
}

class JsonFields : public qa_test::JsonFixture {
 protected:
  // Returns the errors and leaves in the record whatever could be read, so a test can check both.
  template <class T>
  static std::vector<std::string> Read(const std::string& text, T& record) {
    std::vector<std::string> errors;
    JsonFieldReader::Read(Parse(text), record, errors);
    return errors;
  }
  using Errors = std::vector<std::string>;
};

TEST_F(JsonFields, WritesMembersInDeclarationOrderWithFloatsInShortestForm) {
  Record r = Full();
  // Whole floats keep their ".0" while ints have none, and 0.1f prints as 0.1 rather than with the
  // digits of its binary value.
  EXPECT_EQ(engine::Json::Print(JsonFieldWriter::Write(r)),
            R"({"open":true,"count":3,"gold":1234.5,"name":"殡仪馆","kind":2,)"
            R"("spot":[0.1,-2.0,8.333333],"tint":"#FF003380","schedule":[0,9],)"
            R"("flags":[true,false],"history":[{"price":1.5,"level":1}],)"
            R"("prices":{"-1":{"price":15.0,"level":0},"3":{"price":0.1,"level":2}},)"
            R"("props":{"PiggyBank":{"price":12.0,"level":1}},"office":{"price":87.5,"level":4},)"
            R"("boss":{"price":350.0,"level":1}})");
}

TEST_F(JsonFields, ReadsBackWhatItWrote) {
  Record written = Full();
  Record read;
  EXPECT_EQ(Read(engine::Json::Print(JsonFieldWriter::Write(written)), read), Errors{});
  // The expected record gets the colour as rounded to bytes; the other fields must come back
  // exactly.
  written.tint = *Color::ParseHtml("#FF003380");  // colours travel as bytes
  EXPECT_EQ(read, written);
}

TEST_F(JsonFields, IntFieldsReadWholeFloatsButRejectFractions) {
  Record r;
  EXPECT_EQ(Read(R"({"count":15.0,"kind":1.0})", r), Errors{});
  EXPECT_EQ(r.count, 15);
  EXPECT_EQ(r.kind, Kind::Porter);

  Errors errors = Read(R"({"count":7.5})", r);
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 tests for a prefix, so the value named after it is not tied down here.
  EXPECT_EQ(errors[0].rfind("count: expected a whole number", 0), 0u) << errors[0];
  EXPECT_EQ(r.count, 15);  // untouched
}

TEST_F(JsonFields, FloatFieldsReadIntegers) {
  Record r;
  EXPECT_EQ(Read(R"({"gold":15})", r), Errors{});
  EXPECT_EQ(r.gold, 15.0f);
}

// Reading lays the source over the record instead of resetting it first, so a partial source
// changes just what it names.
TEST_F(JsonFields, MembersTheSourceLacksAreLeftAlone) {
  Record r = Full();
  EXPECT_EQ(Read(R"({"count":8})", r), Errors{});
  Record expected = Full();
  expected.count = 8;
  EXPECT_EQ(r, expected);
}

TEST_F(JsonFields, AnAbsentOptionalRecordIsNull) {
  Record r;
  // The member is written as null rather than left out, so Find has something to return.
  EXPECT_EQ(engine::Json::Print(*JsonFieldWriter::Write(r).Find("office")), "null");
  r.office = Price{1.0f, 1};
  // An explicit null empties an optional that held a value, whereas a missing member would leave
  // it alone.
  EXPECT_EQ(Read(R"({"office":null})", r), Errors{});
  EXPECT_FALSE(r.office.has_value());
  EXPECT_EQ(Read(R"({"office":{"price":2.5}})", r), Errors{});
  // The optional was empty, so a new Price is made, and the level that the source lacks takes its
  // default of 0.
  EXPECT_EQ(r.office, (Price{2.5f, 0}));
}

TEST_F(JsonFields, MapsAreKeyedByDecimalText) {
  Record r;
  r.prices[99] = {};  // replaced by what is read
  EXPECT_EQ(Read(R"({"prices":{"3":{"price":0.5},"-1":{},"12":{"level":2}}})", r), Errors{});
  // The empty object under -1 still makes an entry, with both fields at their defaults.
  EXPECT_EQ(r.prices, (std::map<int, Price>{{-1, {}}, {3, {0.5f, 0}}, {12, {0.0f, 2}}}));
}

class BadMapKey : public JsonFields, public ::testing::WithParamInterface<std::string> {};

// A key must be plain decimal text from end to end. A parse in the manner of strtol would accept "
// 3" and "+3" and stop quietly partway through "3 " or "3.0". The last key is beyond the range of
// a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Keys, BadMapKey,
                         ::testing::Values("x", "", "3.0", " 3", "3 ", "+3", "0x10",
                                           "99999999999"));

TEST_P(BadMapKey, IsAnErrorNamingTheMap) {
  Record r;
  Errors errors = Read(R"({"prices":{")" + GetParam() + R"(":{"price":1}}})", r);
  EXPECT_EQ(errors, Errors{"prices: \"" + GetParam() + "\" is not a number key"});
  // A bad key adds no entry, not even one under a number read from part of it.
  EXPECT_TRUE(r.prices.empty());
}

struct ErrorCase {
  const char* text;
  const char* error;
};

class FieldErrors : public JsonFields, public ::testing::WithParamInterface<ErrorCase> {};

// A path joins member names, map keys and list positions counted from 0 with dots, so
// history.1.level is the level of the second entry. A mistake in the outermost value has no path
// and no colon before its message.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, FieldErrors,
    ::testing::Values(
        ErrorCase{R"({"gold":"x"})", "gold: expected a number, found a string"},
        ErrorCase{R"({"open":1})", "open: expected true or false, found an integer"},
        ErrorCase{R"({"boss":{"price":"x"}})", "boss.price: expected a number, found a string"},
        ErrorCase{R"({"prices":{"3":{"price":true}}})",
                  "prices.3.price: expected a number, found a bool"},
        ErrorCase{R"({"schedule":[1,"x"]})", "schedule.1: expected a number, found a string"},
        ErrorCase{R"({"history":[{},{"level":0.5}]})",
                  "history.1.level: expected a whole number, found 0.500000"},
        ErrorCase{R"({"spot":[1,2]})", "spot: expected [x, y, z]"},
        ErrorCase{R"({"tint":"nope"})", "tint: \"nope\" is not a colour"},
        ErrorCase{R"({"boss":3})", "boss: expected an object, found an integer"},
        ErrorCase{R"({"schedule":{}})", "schedule: expected a list, found an object"},
        ErrorCase{R"({"office":[]})", "office: expected an object or null, found an array"},
        ErrorCase{R"([])", "expected an object, found an array"}));

TEST_P(FieldErrors, NameTheFieldsPath) {
  Record r;
  EXPECT_EQ(Read(GetParam().text, r), Errors{GetParam().error});
}

// The errors are those of open, gold and boss.level; count, which lies between them, is still
// read.
TEST_F(JsonFields, ReadingGoesOnSoThatEveryErrorIsReported) {
  Record r;
  Errors errors = Read(R"({"open":"yes","count":2,"gold":"x","boss":{"level":"y"}})", r);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(r.count, 2);
}

TEST_F(JsonFields, UnknownMembersAreCollectedWithTheirPath) {
  JsonValue source =
      Parse(R"({"count":1,"cuont":2,"boss":{"price":1,"typo":3},"prices":{"3":{"lvl":2}},)"
            R"("history":[{},{"extra":1}]})");
  Record r;
  JsonFieldReader reader(source);
  // Unknown members go into a list of their own and are not errors, so Ok() stays true below.
  reader.SetCollectUnknown(true);
  r.Reflect(reader);
  EXPECT_TRUE(reader.Ok());
  // Nested records report in the order of Record's fields, not of the source, where boss comes
  // before prices. The outermost record's own strays come last, since they are known once all its
  // fields have been visited.
  EXPECT_EQ(reader.Unknown(),
            (std::vector<std::string>{"history.1.extra", "prices.3.lvl", "boss.typo", "cuont"}));
}

// The third rotation has a negative angle on purpose, to show the form in which angles are
// written.
struct Rotations {
  Quaternion yaw = Quaternion::Euler(0, 90, 0);
  Quaternion camera = Quaternion::Euler(58, 133, 0);
  Quaternion tilted = Quaternion::Euler(-30, 270, 15);
  void Reflect(FieldVisitor& v) {
    v("yaw", yaw);
    v("camera", camera);
    v("tilted", tilted);
  }
};

TEST_F(JsonFields, RotationsAreWrittenAsTidyEulerDegrees) {
  Rotations r;
  // -30 comes back as 330. The angles are recovered from quaternions, yet must print as whole
  // degrees without rounding noise.
  EXPECT_EQ(engine::Json::Print(JsonFieldWriter::Write(r)),
            R"({"yaw":[0.0,90.0,0.0],"camera":[58.0,133.0,0.0],"tilted":[330.0,270.0,15.0]})");
}

TEST_F(JsonFields, RotationsReadEulerDegreesOrAQuaternion) {
  Rotations r;
  // The number of elements decides: three are Euler degrees, four are x, y, z and w. With y and w
  // both 0.7071 the turn is 90 degrees about the y axis.
  EXPECT_EQ(Read(R"({"yaw":[0,45,0],"camera":[0,0.7071068,0,0.7071068]})", r), Errors{});
  EXPECT_TRUE(engine_test::SameRotation(r.yaw, Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(engine_test::SameRotation(r.camera, Quaternion::Euler(0, 90, 0)));

  // Its length is the square root of 2; divided by that, it is the same 90 degree turn, which
  // takes forward to right.
  EXPECT_EQ(Read(R"({"yaw":[0,1,0,1]})", r), Errors{});  // hand-written: made unit length
  EXPECT_TRUE(engine_test::Near(r.yaw * Vector3::Forward(), Vector3::Right()));
}

// Plain pointers that own nothing: the world keeps the objects, so it must outlive the links.
struct Links {
  engine::GameObject* target = nullptr;
  engine::GameObject* none = nullptr;
  void Reflect(FieldVisitor& v) {
    v("target", target);
    v("none", none);
  }
};

TEST_F(JsonFields, ObjectReferencesTravelAsPaths) {
  engine::World world;
  engine::GameObject& root = world.CreateObject("GameManager");
  engine::GameObject& child = world.CreateObject("HearseManager", &root.transform());
  Links links{&child, nullptr};
  EXPECT_EQ(engine::Json::Print(JsonFieldWriter::Write(links)),
            R"({"target":"GameManager/HearseManager","none":null})");

  // The reader is given the lookup from outside, and through it the path is resolved in this
  // world.
  auto resolve = [&](const std::string& path) { return world.Find(path); };
  // Both start at an object that neither should keep, so a field the reader skipped would show.
  Links read{&root, &root};
  JsonValue source = Parse(R"({"target":"GameManager/HearseManager","none":null})");
  JsonFieldReader reader(source, resolve);
  read.Reflect(reader);
  EXPECT_TRUE(reader.Ok());
  EXPECT_EQ(read.target, &child);
  EXPECT_EQ(read.none, nullptr);

  JsonValue wrong = Parse(R"({"target":"GameManager/Nobody"})");
  JsonFieldReader missing(wrong, resolve);
  read.Reflect(missing);
  EXPECT_EQ(missing.Errors(),
            (std::vector<std::string>{"target: no object at \"GameManager/Nobody\""}));
  EXPECT_EQ(read.target, &child);  // untouched
}

}  // namespace
