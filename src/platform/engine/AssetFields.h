#pragma once
// Reads the scene-set fields of one JSON object (an object header, a component entry, a
// prefab's overrides) through a field list, with the engine's JsonFieldReader, and files
// what went wrong under the object's place in the asset.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/AssetProblems.h"
#include "platform/engine/JsonFields.h"

namespace engine {

struct AssetFieldRead {
  const JsonValue& source;                     // must be a JSON object
  std::function<void(FieldVisitor&)> reflect;  // the field list
  JsonFieldReader::Resolve resolve = {};       // object paths -> objects
  // Members that no field asked for become warnings, except these (read elsewhere).
  bool reportUnknown = false;
  std::vector<std::string_view> structural = {};
};

// Errors and warnings go to problems under where.
void ReadAssetFields(const AssetFieldRead& read, AssetProblems& problems, std::string_view where);

}  // namespace engine
