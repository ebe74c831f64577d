/*
 * Turns parsed object trees into world objects in separate passes over two shared lists. `Build`
 * records each root in `trees_` and queues each attached component in `pending_` with its spec and
 * tree index; `ReadFields` then works through that queue, and `Wake` through the roots. The queue
 * points into the caller's `ObjectSpec` trees, so these must stay alive and unmoved until
 * `ReadFields` has run.
 */
#include "platform/engine/ObjectTreeBuilder.h"

#include "platform/engine/AssetError.h"
#include "platform/engine/AssetFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

ObjectTreeBuilder::ObjectTreeBuilder(World& world, const ComponentRegistry& registry)
    : world_(world), registry_(registry) {}

ObjectTreeBuilder::~ObjectTreeBuilder() {
  if (woken_) return;
  // Newest first, so that a tree built under an earlier tree's object goes before it.
  for (auto it = trees_.rbegin(); it != trees_.rend(); ++it) world_.DestroyImmediate(*it->root);
}

GameObject& ObjectTreeBuilder::Build(const TreeSource& source, Transform* parent,
                                     bool worldPositionStays) {
  const std::size_t tree = trees_.size();
  GameObject& root = world_.CreateObject(source.root.name);
  // Recorded as soon as the root exists, so that the destructor can remove it if a later step
  // throws.
  trees_.push_back({&root, source.references, source.reportUnknown, AssetProblems(source.file)});
  // Place the root before anything can hear about it: parenting may change its active state,
  // and its components are attached only afterwards, still dormant.
  ApplyHeader(root, source.root);
  if (parent) root.transform().SetParent(parent, worldPositionStays);
  root.SetActive(source.root.active);
  AttachComponents(root, source.root, tree);
  for (const ObjectSpec& child : source.root.children) CreateObject(child, &root.transform(), tree);
  return root;
}

// Makes a descendant and, depth first, everything below it. Only roots enter `trees_`; descendants
// share their root's index, and so its problem list and reference rule.
GameObject& ObjectTreeBuilder::CreateObject(const ObjectSpec& desc, Transform* parent,
                                            std::size_t tree) {
  GameObject& object = world_.CreateObject(desc.name, parent);
  ApplyHeader(object, desc);
  object.SetActive(desc.active);
  AttachComponents(object, desc, tree);
  for (const ObjectSpec& child : desc.children) CreateObject(child, &object.transform(), tree);
  return object;
}

void ObjectTreeBuilder::ApplyHeader(GameObject& object, const ObjectSpec& desc) {
  object.SetLayer(desc.layer);
  Transform& t = object.transform();
  t.SetLocalPosition(desc.position);
  t.SetLocalRotation(desc.rotation);
  t.SetLocalScale(desc.scale);
}

void ObjectTreeBuilder::AttachComponents(GameObject& object, const ObjectSpec& desc,
                                         std::size_t tree) {
  for (const ComponentSpec& c : desc.components) {
    std::unique_ptr<Component> component = registry_.Create(c.type);
    if (!component) {  // the registry changed since the template was parsed
      trees_[tree].problems.Error(c.where, "unknown component type \"" + c.type + "\"");
      // The other components are still attached, and the recorded error makes `ReadFields` throw
      // later.
      continue;
    }
    Component& attached = object.AttachDormant(std::move(component));
    pending_.push_back({&attached, &c, tree});
  }
}

// For a template rooted at "Hearse", "Lv0/CoffinManager" is searched below that root, while an
// in-scene path is searched in the whole world. "." names the root only inside a template.
GameObject* ObjectTreeBuilder::Resolve(const Tree& tree, const std::string& path) const {
  if (tree.references == References::InScene) return world_.Find(path);
  if (path == ".") return tree.root;
  return tree.root->FindChild(path);
}

// Call it once, after the last `Build`: the queue is not emptied, so a second call would read the
// fields and add the warnings again.
void ObjectTreeBuilder::ReadFields() {
  for (const PendingFields& p : pending_) {
    Tree& tree = trees_[p.tree];
    Component* component = p.component;
    ReadAssetFields({p.desc->fields,
                     [component](FieldVisitor& v) { component->Reflect(v); },
                     [this, &tree](const std::string& path) { return Resolve(tree, path); },
                     tree.reportUnknown,
                     {"type"}},
                    tree.problems, p.desc->where);
    std::vector<std::string> rules;
    // Rules are checked after this component's fields are read, so they judge the loaded values
    // and not the defaults.
    component->CheckFields(rules);
    for (const std::string& line : rules) tree.problems.FieldError(p.desc->where, line);
  }
  // Problems of all trees are gathered before throwing, so one failed load reports them together;
  // warnings are kept even then.
  std::vector<std::string> errors;
  for (const Tree& tree : trees_) {
    errors.insert(errors.end(), tree.problems.Errors().begin(), tree.problems.Errors().end());
    warnings_.insert(warnings_.end(), tree.problems.Warnings().begin(),
                     tree.problems.Warnings().end());
  }
  if (!errors.empty()) throw AssetError(errors);
}

void ObjectTreeBuilder::Wake() {
  // Set before the first Awake runs: from here on the destructor leaves the objects in the world,
  // even if waking one throws.
  woken_ = true;
  for (const Tree& tree : trees_) tree.root->WakeComponents();
}

}  // namespace engine
