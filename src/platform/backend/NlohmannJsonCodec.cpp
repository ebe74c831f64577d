#include "platform/backend/NlohmannJsonCodec.h"

#include <nlohmann/json.hpp>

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

JsonValue FromLibrary(const Ordered& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return JsonValue::Null();
    case nlohmann::json::value_t::boolean: return JsonValue::Bool(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return JsonValue::Int(j.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return JsonValue::Int(static_cast<std::int64_t>(j.get<std::uint64_t>()));
    case nlohmann::json::value_t::number_float: return JsonValue::Double(j.get<double>());
    case nlohmann::json::value_t::string: return JsonValue::String(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      JsonValue::Array a;
      a.reserve(j.size());
      for (const Ordered& e : j) a.push_back(FromLibrary(e));
      return JsonValue::MakeArray(std::move(a));
    }
    case nlohmann::json::value_t::object: {
      JsonValue::Object o;
      o.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), FromLibrary(*it));
      return JsonValue::MakeObject(std::move(o));
    }
    default: return JsonValue::Null();
  }
}

class NlohmannJsonCodec final : public engine::JsonCodec {
 public:
  std::optional<JsonValue> Parse(std::string_view text, std::string& error) const override {
    try {
      return FromLibrary(Ordered::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
      return std::nullopt;
    }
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
