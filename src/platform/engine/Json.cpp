/*
 * Builds, edits and destroys JSON document values, and passes parsing and printing on to an
 * installed codec. Each factory sets a type tag together with the matching variant alternative,
 * and the accessors rely on the two agreeing. Destruction flattens nested containers into a list
 * instead of recursing. The codec lives in one process-wide slot, which has to be filled before
 * Parse or Print is called.
 */
#include "platform/engine/Json.h"

#include <charconv>
#include <stdexcept>

namespace engine {

JsonValue JsonValue::Bool(bool b) {
  JsonValue v;
  v.type_ = Type::Bool;
  v.data_ = b;
  return v;
}

JsonValue JsonValue::Int(std::int64_t i) {
  JsonValue v;
  v.type_ = Type::Int;
  v.data_ = i;
  return v;
}

JsonValue JsonValue::Float(float f) {
  // Through the float's shortest decimal text, so 0.1f prints as 0.1, not 0.10000000149.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = static_cast<double>(f);
  // If either conversion fails, d should still hold a usable number, hence its start value of the
  // plainly widened float.
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return Double(d);
}

JsonValue JsonValue::Double(double d) {
  JsonValue v;
  v.type_ = Type::Float;
  v.data_ = d;
  return v;
}

JsonValue JsonValue::String(std::string s) {
  JsonValue v;
  v.type_ = Type::String;
  v.data_ = std::move(s);
  return v;
}

JsonValue JsonValue::MakeArray(Array a) {
  JsonValue v;
  v.type_ = Type::Array;
  v.data_ = std::move(a);
  return v;
}

JsonValue JsonValue::MakeObject(Object o) {
  JsonValue v;
  v.type_ = Type::Object;
  v.data_ = std::move(o);
  return v;
}

namespace {
// Empty containers do not count, as destroying them goes no deeper.
bool IsFilledContainer(const JsonValue& v) {
  return (v.IsArray() && !v.AsArray().empty()) || (v.IsObject() && !v.AsObject().empty());
}
// Whether destroying v the ordinary way would go deeper than its own elements.
bool HasNestedContainers(const JsonValue& v) {
  if (v.IsArray()) {
    for (const JsonValue& element : v.AsArray())
      if (IsFilledContainer(element)) return true;
  } else if (v.IsObject()) {
    for (const JsonValue::Member& member : v.AsObject())
      if (IsFilledContainer(member.second)) return true;
  }
  return false;
}
}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): see the header.
JsonValue::~JsonValue() {
  if (!HasNestedContainers(*this)) return;  // leaves only: nothing to unwind
  std::vector<JsonValue> pending;
  MoveChildrenTo(pending);
  while (!pending.empty()) {
    // Moved out and popped first, because MoveChildrenTo appends to the same vector. For [[1],[2]]
    // the list starts as [1], [2]; [2] is taken, its 2 is appended, and the emptied array is
    // destroyed.
    JsonValue last = std::move(pending.back());
    pending.pop_back();
    last.MoveChildrenTo(pending);
  }  // each `last` goes with no children left, so this never recurses more than one deep
}

void JsonValue::MoveChildrenTo(std::vector<JsonValue>& pending) {
  if (Array* array = std::get_if<Array>(&data_)) {
    for (JsonValue& element : *array) pending.push_back(std::move(element));
    // What is cleared here are moved-from shells, so their destructors find nothing nested.
    array->clear();
  } else if (Object* object = std::get_if<Object>(&data_)) {
    for (Member& member : *object) pending.push_back(std::move(member.second));
    object->clear();
  }
}

double JsonValue::AsDouble() const {
  // Integers beyond 2^53 may be rounded. A value that is not a number makes std::get throw.
  if (type_ == Type::Int) return static_cast<double>(std::get<std::int64_t>(data_));
  return std::get<double>(data_);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (type_ != Type::Object) return nullptr;
  // A linear search that returns the first match. The pointer lasts only until the object's member
  // list changes.
  for (const auto& [k, v] : std::get<Object>(data_))
    if (k == key) return &v;
  return nullptr;
}

JsonValue& JsonValue::Set(std::string key, JsonValue value) {
  Object& o = std::get<Object>(data_);
  for (auto& [k, v] : o) {
    if (k == key) {
      // A replaced member keeps its place in the order. The returned reference, here or after an
      // append, can be invalidated by the next member added.
      v = std::move(value);
      return v;
    }
  }
  o.emplace_back(std::move(key), std::move(value));
  return o.back().second;
}

JsonValue& JsonValue::Push(JsonValue value) {
  Array& a = std::get<Array>(data_);
  a.push_back(std::move(value));
  // The reference is valid only until the array grows again.
  return a.back();
}

const char* JsonValue::TypeName(Type t) {
  switch (t) {
    case Type::Null: return "null";
    case Type::Bool: return "a bool";
    case Type::Int: return "an integer";
    case Type::Float: return "a number";
    case Type::String: return "a string";
    case Type::Array: return "an array";
    case Type::Object: return "an object";
  }
  return "?";
}

namespace Json {
namespace {
std::unique_ptr<JsonCodec>& Codec() {
  // A function-local static is built on first use, so a codec can be installed during static
  // initialisation of another file.
  static std::unique_ptr<JsonCodec> codec;
  return codec;
}
const JsonCodec& Require() {
  // Parse and Print throw without a codec, whereas MakeCompactSink returns null so that callers
  // can fall back.
  if (!Codec()) throw std::logic_error("no JSON codec installed");
  return *Codec();
}
}  // namespace

// Installing again destroys the previous codec.
void InstallCodec(std::unique_ptr<JsonCodec> codec) { Codec() = std::move(codec); }
bool HasCodec() { return Codec() != nullptr; }
std::optional<JsonValue> Parse(std::string_view text, std::string& error) {
  return Require().Parse(text, error);
}
std::string Print(const JsonValue& value, int indent) { return Require().Print(value, indent); }
std::unique_ptr<JsonTextSink> MakeCompactSink(std::string& out) {
  return Codec() ? Codec()->MakeCompactSink(out) : nullptr;
}
}  // namespace Json

}  // namespace engine
