#pragma once
// A small JSON document model that game and engine code can use without a JSON library.
// Objects keep their members in insertion order (records are written in declaration order).
// Numbers remember whether they were written as integers or with a fraction, so that whole
// floats print as `15.0` and ints as `15`.
//
// Text is parsed and printed by a codec installed at start-up (the backend's nlohmann-json
// codec); see Json::InstallCodec.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/JsonTextSink.h"

namespace engine {

class JsonValue {
 public:
  enum class Type { Null, Bool, Int, Float, String, Array, Object };
  using Array = std::vector<JsonValue>;
  using Member = std::pair<std::string, JsonValue>;
  using Object = std::vector<Member>;

  JsonValue() = default;  // null
  JsonValue(const JsonValue&) = default;
  JsonValue(JsonValue&&) noexcept = default;
  JsonValue& operator=(const JsonValue&) = default;
  // Only running out of memory while taking a deep value apart can escape the two below, and
  // that ends the program either way.
  // NOLINTNEXTLINE(bugprone-exception-escape)
  JsonValue& operator=(JsonValue&&) noexcept = default;
  // Takes nested arrays and objects apart with a list of its own, not by recursion, so a
  // value nested a million deep does not overflow the stack when it goes.
  ~JsonValue();  // NOLINT(bugprone-exception-escape)
  static JsonValue Null() { return {}; }
  static JsonValue Bool(bool b);
  static JsonValue Int(std::int64_t i);
  // A single-precision value, kept as the double of its shortest decimal text (0.1f -> 0.1).
  static JsonValue Float(float f);
  static JsonValue Double(double d);
  static JsonValue String(std::string s);
  static JsonValue MakeArray(Array a = {});
  static JsonValue MakeObject(Object o = {});

  Type GetType() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsNumber() const { return type_ == Type::Int || type_ == Type::Float; }
  bool IsInt() const { return type_ == Type::Int; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }

  bool AsBool() const { return std::get<bool>(data_); }
  // Any number as a double.
  double AsDouble() const;
  std::int64_t AsInt() const { return std::get<std::int64_t>(data_); }
  const std::string& AsString() const { return std::get<std::string>(data_); }
  const Array& AsArray() const { return std::get<Array>(data_); }
  Array& AsArray() { return std::get<Array>(data_); }
  const Object& AsObject() const { return std::get<Object>(data_); }
  Object& AsObject() { return std::get<Object>(data_); }

  // Object member lookup; nullptr when absent or when this is not an object.
  const JsonValue* Find(std::string_view key) const;
  // Appends (or replaces) an object member. This must be an object.
  JsonValue& Set(std::string key, JsonValue value);
  // Appends to an array. This must be an array.
  JsonValue& Push(JsonValue value);

  static const char* TypeName(Type t);
  bool operator==(const JsonValue&) const = default;

 private:
  // Moves this value's elements and member values to the end of pending (leaving it empty).
  void MoveChildrenTo(std::vector<JsonValue>& pending);

  Type type_ = Type::Null;
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> data_;
};

namespace Json {
// How deep arrays and objects may nest in text that is read. Every file of the game stays
// within a dozen levels; deeper text is refused with an error rather than read.
inline constexpr std::size_t kMaxDepth = 256;
}  // namespace Json

// Parses and prints JSON text. The engine uses whichever codec is installed.
class JsonCodec {
 public:
  virtual ~JsonCodec() = default;
  // On failure returns nullopt and puts a one-line description (with line/column when the
  // library gives them) into error. Text nested deeper than Json::kMaxDepth is a failure.
  virtual std::optional<JsonValue> Parse(std::string_view text, std::string& error) const = 0;
  // Compact text (no spaces), or indented with `indent` spaces when indent > 0.
  virtual std::string Print(const JsonValue& value, int indent = 0) const = 0;
  // A sink that appends compact leaves to `out` (which must outlive it), or null when the
  // codec has none (callers then build a JsonValue and Print it).
  virtual std::unique_ptr<JsonTextSink> MakeCompactSink(std::string& /*out*/) const {
    return nullptr;
  }
};

namespace Json {
void InstallCodec(std::unique_ptr<JsonCodec> codec);
bool HasCodec();
std::optional<JsonValue> Parse(std::string_view text, std::string& error);
std::string Print(const JsonValue& value, int indent = 0);
// The installed codec's sink (see JsonCodec::MakeCompactSink); null without one.
std::unique_ptr<JsonTextSink> MakeCompactSink(std::string& out);
}  // namespace Json

}  // namespace engine
