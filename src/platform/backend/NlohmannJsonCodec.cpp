#include "platform/backend/NlohmannJsonCodec.h"

// Design note. Text is read with nlohmann-json's event (SAX) parser straight into the
// engine's JsonValue, without building the library's own document first. Going through the
// library's object type would let a repeated member name silently replace the earlier one
// (a template with two "fields" members lost a behaviour that way), so the builder checks
// every member name against the members its object already holds and stops with an error
// that names the member and where it sits ("components[2].fields"). Objects are small
// (tens of members), so a linear look-up beats a set.

#include <nlohmann/json.hpp>

#include <cstdint>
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
    open_.push_back({JsonValue::MakeObject(), {}});
    return true;
  }
  bool key(string_t& val) override {
    for (const auto& [name, value] : open_.back().value.AsObject()) {
      if (name == val) {
        error_ = "duplicate member \"" + val + "\" in " + Where() +
                 " (each member name may appear once in an object)";
        return false;
      }
    }
    open_.back().key = std::move(val);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    open_.push_back({JsonValue::MakeArray(), {}});
    return true;
  }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    error_ = ex.what();
    return false;
  }

 private:
  struct Open {
    JsonValue value;  // the array or object being filled
    std::string key;  // an object's member waiting for its value
  };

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
};

}  // namespace

std::unique_ptr<engine::JsonCodec> MakeNlohmannJsonCodec() {
  return std::make_unique<NlohmannJsonCodec>();
}

void InstallJsonCodec() {
  if (!engine::Json::HasCodec()) engine::Json::InstallCodec(MakeNlohmannJsonCodec());
}

}  // namespace backend
