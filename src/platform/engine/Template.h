#pragma once
// A template ("prefab"): the parsed description of an object tree from one JSON file, from
// which Resources::Instantiate makes fresh copies. Parsing checks the structure (object
// headers, component entries, known component types); the components' own fields stay JSON
// until an instantiation reads them through each component's field list.
//
// Object form (every member optional):
//   {"name": "Hearse", "active": true, "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", "size": [1, 2, 1]}, ...],
//    "children": [<object>, ...]}
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AssetProblems.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Json.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

class ComponentRegistry;

struct ComponentSpec {
  std::string type;   // registered type name
  JsonValue fields;   // the entry itself ("type" and the component's fields)
  std::string where;  // its place in the file: "children[0] (Lv0).components[1] (Unlock)"
};

struct ObjectSpec {
  std::string name = "GameObject";
  bool active = true;
  int layer = 0;                                 // physics layer, 0-31
  Vector3 position = Vector3::Zero();            // metres, local to the parent
  Quaternion rotation = Quaternion::Identity();  // read as Euler degrees [x, y, z]
  Vector3 scale = Vector3::One();
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
  std::string where;  // "" for the root, "children[2] (CorpsePos)" below it

  // The header fields (name ... scale); components and children are parsed apart.
  void Reflect(FieldVisitor& v);
};

// Parses object trees; errors and warnings go to the problems of the file being read.
class ObjectSpecParser {
 public:
  ObjectSpecParser(const ComponentRegistry& registry, AssetProblems& problems)
      : registry_(registry), problems_(problems) {}

  // where: the object's place ("" for a file's root object).
  ObjectSpec Parse(const JsonValue& json, std::string where, std::string defaultName);
  // A header's values that its types cannot rule out: layer 0-31, a name without "/".
  static void CheckHeader(const ObjectSpec& desc, AssetProblems& problems);

 private:
  void ParseComponents(const JsonValue& list, ObjectSpec& desc);
  void ParseChildren(const JsonValue& list, ObjectSpec& desc);

  const ComponentRegistry& registry_;
  AssetProblems& problems_;
};

class Template {
 public:
  Template(std::string resourcePath, std::string fileName, ObjectSpec root);

  const std::string& ResourcePath() const { return resourcePath_; }  // "Prefabs/Props/Hearse"
  const std::string& FileName() const { return fileName_; }          // "Prefabs/Props/Hearse.json"
  const ObjectSpec& Root() const { return root_; }

 private:
  std::string resourcePath_;
  std::string fileName_;
  ObjectSpec root_;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace engine
