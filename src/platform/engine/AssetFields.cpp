/*
 * Runs a field list over one JSON object and files the reader's errors under the object's place.
 * With reportUnknown set, the object is first wrapped in an outer record so that its own leftover
 * members are reported too, and the wrapper's step is cut from the paths before they are filed.
 */
#include "platform/engine/AssetFields.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// The reader reports unknown members of nested records only, so the source is read as the
// record "_" of a wrapper; this strips that step from its paths again.
constexpr std::string_view kWrapper = "_";

// "_.rotSpeed: expected a number" becomes "rotSpeed: expected a number"; a path without the prefix
// is returned as it is.
std::string_view Unwrapped(std::string_view path) {
  if (path.substr(0, 2) == "_.") return path.substr(2);
  return path;
}

bool IsStructural(const AssetFieldRead& read, std::string_view member) {
  return std::find(read.structural.begin(), read.structural.end(), member) != read.structural.end();
}

void ReadPlain(const AssetFieldRead& read, AssetProblems& problems, std::string_view where) {
  JsonFieldReader reader(read.source, read.resolve);
  read.reflect(reader);
  for (const std::string& e : reader.Errors()) problems.FieldError(where, e);
}

void ReadCollectingUnknown(const AssetFieldRead& read, AssetProblems& problems,
                           std::string_view where) {
  // The source is const, so the wrapper is a separate object: {"rotSpeed": 5} is read as {"_":
  // {"rotSpeed": 5}}.
  JsonValue wrapper = JsonValue::MakeObject();
  wrapper.Set(std::string(kWrapper), read.source);
  JsonFieldReader reader(wrapper, read.resolve);
  reader.SetCollectUnknown(true);
  if (reader.BeginRecord(kWrapper)) {
    read.reflect(reader);
    reader.EndRecord();
  }
  for (const std::string& e : reader.Errors()) problems.FieldError(where, Unwrapped(e));
  for (const std::string& u : reader.Unknown()) {
    std::string_view member = Unwrapped(u);
    // The whole path is compared, so a structural name excuses a member of the object itself, not
    // one of the same name deeper down.
    if (IsStructural(read, member)) continue;
    problems.FieldWarn(where, std::string(member) + ": unknown field, ignored");
  }
}

}  // namespace

void ReadAssetFields(const AssetFieldRead& read, AssetProblems& problems, std::string_view where) {
  if (!read.source.IsObject()) {
    problems.Error(where, std::string("expected an object, found ") +
                              JsonValue::TypeName(read.source.GetType()));
    return;
  }
  if (read.reportUnknown)
    ReadCollectingUnknown(read, problems, where);
  else
    ReadPlain(read, problems, where);
}

}  // namespace engine
