/*
 * Builds JSON text by appending to one caller-owned string while a record's Reflect visits its
 * fields. Begin opens the top-level object, and every value or nested container then passes
 * through Entry, which looks at the innermost Level on stack_ to decide on a comma and a member
 * name. Open and Close push and pop those levels, so each Begin call that returned true needs its
 * End call in nesting order. Direct appends and the sink's appends go to the same string, so call
 * order is text order.
 */
#include "platform/engine/JsonTextWriter.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/JsonFields.h"

namespace engine {

namespace {

// Printable ASCII other than the quote and the backslash: every JSON printer writes these
// characters as they are, so such a string needs no escaping (every field name is one).
bool IsPlain(std::string_view s) {
  // An empty string passes and is written as "". UTF-8 bytes above 0x7f fail whether char is
  // signed (negative) or unsigned (too large), so such text goes to the sink.
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
}

// The value the tree writer makes for one field of a rare kind.
template <class T>
JsonValue TreeValue(T& v) {
  JsonFieldWriter tree;
  tree.Value("v", v);
  // The tree holds exactly one member, so front() is the value just written. It is returned as a
  // copy because the tree dies here.
  return tree.Result().AsObject().front().second;
}

}  // namespace

JsonTextWriter::JsonTextWriter(std::string& out, JsonTextSink& sink) : out_(out), sink_(sink) {
  stack_.reserve(16);
}

void JsonTextWriter::Begin() {
  out_.clear();
  stack_.clear();
  // The top level is pushed by hand because Open would call Entry, which needs a level already on
  // the stack.
  out_ += '{';
  stack_.push_back({false, true});
}

void JsonTextWriter::End() {
  out_ += '}';
  stack_.clear();
}

void JsonTextWriter::Entry(std::string_view name) {
  Level& top = stack_.back();
  if (!top.empty) out_ += ',';
  top.empty = false;
  // Array elements take no name, so callers may pass an empty one. The comma is already written by
  // then: a second element gives ",2" where a second member gives ",\"b\":2".
  if (top.array) return;
  String(name);
  out_ += ':';
}

// The plain strings, the booleans and the integers are written here, as Print writes them;
// the sink takes what needs its escaping or its number format.
void JsonTextWriter::String(std::string_view s) {
  if (!IsPlain(s)) {
    sink_.String(s);
    return;
  }
  out_ += '"';
  out_.append(s);
  out_ += '"';
}

void JsonTextWriter::Bool(bool b) { out_.append(b ? "true" : "false"); }

void JsonTextWriter::Int(int i) {
  char digits[16];
  // The longest int, -2147483648, takes 11 characters, so the conversion always fits and ec needs
  // no check.
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, i);
  out_.append(digits, end);
}

void JsonTextWriter::Open(std::string_view name, bool array) {
  // Entry must run before the push, so that the comma and name are judged by the parent's level
  // and not by the new, empty one.
  Entry(name);
  out_ += array ? '[' : '{';
  stack_.push_back({array, true});
}

void JsonTextWriter::Close() {
  out_ += stack_.back().array ? ']' : '}';
  stack_.pop_back();
}

void JsonTextWriter::Float(float f) { sink_.Double(JsonValue::Float(f).AsDouble()); }

// Recurses through a finished tree and places commas by index. It leaves stack_ alone, so the
// caller must have called Entry for the value as a whole.
void JsonTextWriter::Emit(const JsonValue& v) {
  switch (v.GetType()) {
    case JsonValue::Type::Null: sink_.Null(); return;
    case JsonValue::Type::Bool: sink_.Bool(v.AsBool()); return;
    case JsonValue::Type::Int: sink_.Int(v.AsInt()); return;
    case JsonValue::Type::Float: sink_.Double(v.AsDouble()); return;
    case JsonValue::Type::String: sink_.String(v.AsString()); return;
    case JsonValue::Type::Array:
      out_ += '[';
      for (std::size_t i = 0; i < v.AsArray().size(); ++i) {
        if (i > 0) out_ += ',';
        Emit(v.AsArray()[i]);
      }
      out_ += ']';
      return;
    case JsonValue::Type::Object:
      out_ += '{';
      for (std::size_t i = 0; i < v.AsObject().size(); ++i) {
        if (i > 0) out_ += ',';
        sink_.String(v.AsObject()[i].first);
        out_ += ':';
        Emit(v.AsObject()[i].second);
      }
      out_ += '}';
      return;
  }
}

void JsonTextWriter::Value(std::string_view name, bool& v) {
  Entry(name);
  Bool(v);
}

void JsonTextWriter::Value(std::string_view name, int& v) {
  Entry(name);
  Int(v);
}

void JsonTextWriter::Value(std::string_view name, float& v) {
  Entry(name);
  Float(v);
}

void JsonTextWriter::Value(std::string_view name, std::string& v) {
  Entry(name);
  String(v);
}

void JsonTextWriter::Value(std::string_view name, Vector3& v) {
  Open(name, true);
  Entry("");
  Float(v.x);
  Entry("");
  Float(v.y);
  Entry("");
  Float(v.z);
  Close();
}

void JsonTextWriter::Value(std::string_view name, Vector2& v) {
  Open(name, true);
  Entry("");
  Float(v.x);
  Entry("");
  Float(v.y);
  Close();
}

void JsonTextWriter::Value(std::string_view name, Quaternion& v) {
  Entry(name);
  Emit(TreeValue(v));
}

void JsonTextWriter::Value(std::string_view name, Color& v) {
  Entry(name);
  Emit(TreeValue(v));
}

void JsonTextWriter::Object(std::string_view name, GameObject*& v) {
  Entry(name);
  if (!v) {
    sink_.Null();
    return;
  }
  JsonFieldWriter tree;
  tree.Object("v", v);
  Emit(tree.Result().AsObject().front().second);
}

bool JsonTextWriter::BeginRecord(std::string_view name) {
  Open(name, false);
  return true;
}
void JsonTextWriter::EndRecord() { Close(); }

// The count is not needed: elements are separated as they arrive, and a list without any becomes
// [].
bool JsonTextWriter::BeginList(std::string_view name, std::size_t&) {
  Open(name, true);
  return true;
}
void JsonTextWriter::EndList() { Close(); }

// The key list is ignored because each key arrives as the name of its own entry.
bool JsonTextWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
  Open(name, false);
  return true;
}
void JsonTextWriter::EndMap() { Close(); }

bool JsonTextWriter::BeginNullable(std::string_view name, bool& present) {
  // Returning false leaves no level open, so calling EndNullable after it would close the parent's
  // level instead.
  if (!present) {
    Entry(name);
    out_.append("null");
    return false;
  }
  Open(name, false);
  return true;
}
void JsonTextWriter::EndNullable() { Close(); }

}  // namespace engine
