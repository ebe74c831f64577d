/*
 * Turns a JSON tree into nested ObjectSpec values, with Parse and ParseChildren calling each other
 * once per level. For each object the header fields are read through ObjectSpec::Reflect, then
 * checked, and then the component and child lists are parsed. Problems are recorded with their
 * place in the file and parsing continues, so a returned spec may be incomplete and the caller has
 * to consult the problems. The registry and the problems are held by reference and must outlive
 * the parser.
 */
#include "platform/engine/Template.h"

#include "platform/engine/AssetFields.h"
#include "platform/engine/ComponentRegistry.h"

namespace engine {

namespace {

constexpr int kMaxLayer = 31;

// "components[2] (Hearse)"; the label is left off when empty.
std::string Step(std::string_view list, std::size_t index, std::string_view label) {
  std::string step = std::string(list) + "[" + std::to_string(index) + "]";
  if (!label.empty()) step += " (" + std::string(label) + ")";
  return step;
}

// An absent member and one that is not text both give "", so a "type" of 5 is reported like a
// missing one.
std::string TextMember(const JsonValue& object, std::string_view key) {
  const JsonValue* v = object.Find(key);
  return v && v->IsString() ? v->AsString() : std::string();
}

// The lists are optional: an absent one gives nullptr silently, one of the wrong type gives
// nullptr and an error.
const JsonValue* ListMember(const JsonValue& object, std::string_view key, AssetProblems& problems,
                            std::string_view where) {
  const JsonValue* v = object.Find(key);
  if (!v) return nullptr;
  if (v->IsArray()) return v;
  problems.FieldError(
      where, std::string(key) + ": expected a list, found " + JsonValue::TypeName(v->GetType()));
  return nullptr;
}

}  // namespace

void ObjectSpec::Reflect(FieldVisitor& v) {
  v("name", name);
  v("active", active);
  v("layer", layer);
  v("position", position);
  v("rotation", rotation);
  v("scale", scale);
}

ObjectSpec ObjectSpecParser::Parse(const JsonValue& json, std::string where,
                                   std::string defaultName) {
  ObjectSpec desc;
  desc.where = std::move(where);
  // Set before the fields are read, so that a name in the JSON replaces the default and not the
  // other way round.
  desc.name = std::move(defaultName);
  ReadAssetFields(
      {json, [&desc](FieldVisitor& v) { desc.Reflect(v); }, {}, true, {"components", "children"}},
      problems_, desc.where);
  // A value that is not an object still yields a spec with its place and default name, but has no
  // members to look up.
  if (!json.IsObject()) return desc;
  CheckHeader(desc, problems_);
  if (const JsonValue* list = ListMember(json, "components", problems_, desc.where))
    ParseComponents(*list, desc);
  if (const JsonValue* list = ListMember(json, "children", problems_, desc.where))
    ParseChildren(*list, desc);
  return desc;
}

void ObjectSpecParser::CheckHeader(const ObjectSpec& desc, AssetProblems& problems) {
  if (desc.layer < 0 || desc.layer > kMaxLayer)
    problems.FieldError(desc.where, "layer: expected 0 to 31, found " + std::to_string(desc.layer));
  if (desc.name.empty()) problems.FieldError(desc.where, "name: must not be empty");
  // Transform::Find splits paths at "/", so a child named "a/b" could not be reached: the search
  // would look for "a" and then "b".
  if (desc.name.find('/') != std::string::npos)
    problems.FieldError(desc.where, "name: \"" + desc.name + "\" must not contain /");
}

void ObjectSpecParser::ParseComponents(const JsonValue& list, ObjectSpec& desc) {
  const auto& entries = list.AsArray();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const JsonValue& entry = entries[i];
    std::string type = entry.IsObject() ? TextMember(entry, "type") : std::string();
    std::string where = AssetProblems::Join(desc.where, Step("components", i, type));
    if (!entry.IsObject()) {
      problems_.Error(
          where, std::string("expected an object, found ") + JsonValue::TypeName(entry.GetType()));
    } else if (type.empty()) {
      problems_.Error(where, "needs a \"type\" naming a component");
    } else if (!registry_.Has(type)) {
      problems_.Error(where, "unknown component type \"" + type + "\"");
    } else {
      // Rejected entries are left out, so positions here can differ from the file's: if
      // components[0] is unknown, components[1] is stored at 0 while its where still says 1.
      desc.components.push_back({type, entry, where});
    }
  }
}

void ObjectSpecParser::ParseChildren(const JsonValue& list, ObjectSpec& desc) {
  const auto& entries = list.AsArray();
  desc.children.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const JsonValue& entry = entries[i];
    // Read here just to label the place; Parse reads the name again as a field. A child without
    // one gets a bare "children[0]" and the name "GameObject".
    std::string name = entry.IsObject() ? TextMember(entry, "name") : std::string();
    std::string where = AssetProblems::Join(desc.where, Step("children", i, name));
    desc.children.push_back(Parse(entry, std::move(where), "GameObject"));
  }
}

Template::Template(std::string resourcePath, std::string fileName, ObjectSpec root)
    : resourcePath_(std::move(resourcePath)),
      fileName_(std::move(fileName)),
      root_(std::move(root)) {}

}  // namespace engine
