#pragma once
// Makes scene objects from parsed object trees in three phases, so that every reference can
// be bound and every Awake sees its fields:
//   1. Build: create the objects (names, transforms, layers, active flags) and attach their
//      components dormant (no Awake yet), for as many trees as one load needs;
//   2. ReadFields: read every component's scene-set fields through its field list, now that
//      every object a path can name exists; collect every problem, then throw AssetError;
//   3. Wake: Awake/OnEnable the trees in build order.
// Until Wake runs, the builder owns what it made: destroying it (a thrown error, a caller
// giving up) takes every object back out of the world, so a failed load leaves nothing.
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/AssetProblems.h"
#include "platform/engine/Template.h"

namespace engine {

class Component;
class ComponentRegistry;
class GameObject;
class Transform;
class World;

class ObjectTreeBuilder {
 public:
  // How the object paths in a tree's fields are read.
  enum class References {
    InTemplate,  // child paths from the tree's root ("CorpsePos", "Lv0/CoffinManager"; "." = root)
    InScene,     // scene paths, root name first ("GameManager/HearseManager")
  };

  struct TreeSource {
    const ObjectSpec& root;
    std::string file;  // named in problems ("Prefabs/Props/Hearse.json")
    References references = References::InTemplate;
    bool reportUnknown = false;  // members no field asked for become warnings
  };

  ObjectTreeBuilder(World& world, const ComponentRegistry& registry);
  ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
  ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;
  ~ObjectTreeBuilder();

  // Phase 1. With a parent, worldPositionStays keeps the root's values as world values;
  // otherwise they stay local to the parent.
  GameObject& Build(const TreeSource& source, Transform* parent = nullptr,
                    bool worldPositionStays = false);
  // Phase 2.
  void ReadFields();
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // Phase 3; the objects now belong to the world.
  void Wake();

 private:
  struct Tree {
    GameObject* root;
    References references;
    bool reportUnknown;
    AssetProblems problems;
  };
  struct PendingFields {
    Component* component;
    const ComponentSpec* desc;
    std::size_t tree;
  };

  GameObject& CreateObject(const ObjectSpec& desc, Transform* parent, std::size_t tree);
  void ApplyHeader(GameObject& object, const ObjectSpec& desc);
  void AttachComponents(GameObject& object, const ObjectSpec& desc, std::size_t tree);
  GameObject* Resolve(const Tree& tree, const std::string& path) const;

  World& world_;
  const ComponentRegistry& registry_;
  std::deque<Tree> trees_;  // stable addresses while more trees are built
  std::vector<PendingFields> pending_;
  std::vector<std::string> warnings_;
  bool woken_ = false;
};

}  // namespace engine
