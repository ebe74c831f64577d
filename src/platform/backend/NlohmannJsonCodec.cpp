#include "platform/backend/NlohmannJsonCodec.h"

// Design note. Text is read with nlohmann-json's event (SAX) parser straight into the
// engine's JsonValue, without building the library's own document first. Going through the
// library's object type would let a repeated member name silently replace the earlier one
// (a template with two "fields" members lost a behaviour that way), so the builder checks
// every member name against the members its object already holds and stops with an error
// that names the member and where it sits ("components[2].fields"). Objects are small
// (tens of members), so the names are looked up in the members themselves; an object that
// grows past kLinearMembers (only ever in foreign text) keeps a set of its names instead, so
// that no text makes the check quadratic.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace backend {

namespace {

using Ordered = nlohmann::ordered_json;
using engine::JsonValue;

Ordered ToLibrary(const JsonValue& v) {
  switch (v.GetType()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return v.AsBool();
    case JsonValue::Type::Int: return v.AsInt();
    case JsonValue::Type::Float: return v.AsDouble();
    case JsonValue::Type::String: return v.AsString();
    case JsonValue::Type::Array: {
      Ordered a = Ordered::array();
      for (const JsonValue& e : v.AsArray()) a.push_back(ToLibrary(e));
      return a;
    }
    case JsonValue::Type::Object: {
      Ordered o = Ordered::object();
      for (const auto& [k, e] : v.AsObject()) o[k] = ToLibrary(e);
      return o;
    }
  }
  return nullptr;
}

// Leaves written by the library's own serializer, the one dump uses, so every number and
// escape is the same as in Print. Each kind keeps its own scalar: a number stored over a
// string would free the string, and the string scalar keeps its capacity between texts.
class CompactSink final : public engine::JsonTextSink {
 public:
  explicit CompactSink(std::string& out)
      : serializer_(nlohmann::detail::output_adapter<char>(out), ' ',
                    nlohmann::json::error_handler_t::replace) {}

  void Null() override { Dump(null_); }
  void Bool(bool b) override {
    bool_ = b;
    Dump(bool_);
  }
  void Int(std::int64_t i) override {
    int_ = i;
    Dump(int_);
  }
  void Double(double d) override {
    double_ = d;
    Dump(double_);
  }
  void String(std::string_view s) override {
    string_.get_ref<Ordered::string_t&>().assign(s);
    Dump(string_);
  }

 private:
  void Dump(const Ordered& leaf) { serializer_.dump(leaf, false, false, 0); }

  nlohmann::detail::serializer<Ordered> serializer_;
  Ordered null_ = nullptr;
  Ordered bool_ = false;
  Ordered int_ = std::int64_t{0};
  Ordered double_ = 0.0;
  Ordered string_ = Ordered::string_t();
};

// Builds one JsonValue from the parser's events. Open arrays and objects wait on a stack;
// a finished value goes into the container on top (under the object's pending member name).
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  JsonValue TakeResult() { return std::move(result_); }
  const std::string& Error() const { return error_; }

  bool null() override { return Add(JsonValue::Null()); }
  bool boolean(bool val) override { return Add(JsonValue::Bool(val)); }
  bool number_integer(number_integer_t val) override { return Add(JsonValue::Int(val)); }
  bool number_unsigned(number_unsigned_t val) override {
    return Add(JsonValue::Int(static_cast<std::int64_t>(val)));
  }
  bool number_float(number_float_t val, const string_t&) override {
    return Add(JsonValue::Double(val));
  }
  bool string(string_t& val) override { return Add(JsonValue::String(std::move(val))); }
  bool binary(binary_t&) override { return Add(JsonValue::Null()); }  // not produced by text

  bool start_object(std::size_t) override {
    if (TooDeep()) return false;
    open_.push_back({JsonValue::MakeObject(), {}, nullptr});
    return true;
  }
  bool key(string_t& val) override {
    if (!Unseen(open_.back(), val)) {
      error_ = "duplicate member \"" + val + "\" in " + Where() +
               " (each member name may appear once in an object)";
      return false;
    }
    open_.back().key = std::move(val);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    if (TooDeep()) return false;
    open_.push_back({JsonValue::MakeArray(), {}, nullptr});
    return true;
  }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    error_ = ex.what();
    return false;
  }

 private:
  static constexpr std::size_t kLinearMembers = 64;

  struct Open {
    JsonValue value;  // the array or object being filled
    std::string key;  // an object's member waiting for its value
    std::unique_ptr<std::unordered_set<std::string>> names;  // a large object's member names
  };

  // The library reads nesting without recursion, but printing and comparing values recurse:
  // the depth is bounded here, where the text comes in.
  bool TooDeep() {
    if (open_.size() < engine::Json::kMaxDepth) return false;
    error_ =
        "arrays and objects nested more than " + std::to_string(engine::Json::kMaxDepth) + " deep";
    return true;
  }

  // Whether the object has no member of that name yet (and notes the name).
  static bool Unseen(Open& object, const std::string& name) {
    const JsonValue::Object& members = object.value.AsObject();
    if (!object.names && members.size() < kLinearMembers) {
      for (const auto& member : members)
        if (member.first == name) return false;
      return true;
    }
    if (!object.names) {
      object.names = std::make_unique<std::unordered_set<std::string>>();
      for (const auto& member : members) object.names->insert(member.first);
    }
    return object.names->insert(name).second;
  }

  bool Add(JsonValue v) {
    if (open_.empty()) {
      result_ = std::move(v);
      return true;
    }
    Open& top = open_.back();
    if (top.value.IsArray())
      top.value.AsArray().push_back(std::move(v));
    else
      top.value.AsObject().emplace_back(std::move(top.key), std::move(v));
    return true;
  }

  bool Close() {
    JsonValue done = std::move(open_.back().value);
    open_.pop_back();
    return Add(std::move(done));
  }

  // Where the innermost open object sits, as members and indices from the top
  // ("components[2].fields"), or "the top-level object".
  std::string Where() const {
    std::string path;
    for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
      const JsonValue& outer = open_[i].value;
      if (outer.IsArray()) {
        path += "[" + std::to_string(outer.AsArray().size()) + "]";
      } else {
        if (!path.empty()) path += ".";
        path += open_[i].key;
      }
    }
    return path.empty() ? "the top-level object" : path;
  }

  std::vector<Open> open_;
  JsonValue result_;
  std::string error_;
};

class NlohmannJsonCodec final : public engine::JsonCodec {
 public:
  std::optional<JsonValue> Parse(std::string_view text, std::string& error) const override {
    ValueBuilder builder;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
      error = builder.Error();
      return std::nullopt;
    }
    return builder.TakeResult();
  }
  std::string Print(const JsonValue& value, int indent) const override {
    // Invalid UTF-8 in a string is replaced rather than thrown on.
    return ToLibrary(value).dump(indent > 0 ? indent : -1, ' ', false,
                                 nlohmann::json::error_handler_t::replace);
  }
  std::unique_ptr<engine::JsonTextSink> MakeCompactSink(std::string& out) const override {
    return std::make_unique<CompactSink>(out);
  }
};

}  // namespace

std::unique_ptr<engine::JsonCodec> MakeNlohmannJsonCodec() {
  return std::make_unique<NlohmannJsonCodec>();
}

void InstallJsonCodec() {
  if (!engine::Json::HasCodec()) engine::Json::InstallCodec(MakeNlohmannJsonCodec());
}

}  // namespace backend
