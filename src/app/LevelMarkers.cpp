/*
 * Turns the references held by the two manager objects into one flat map from field path to
 * object, and answers lookups on it. ReadLevelMarkers runs ReadManager once per manager; that
 * reads the manager's component through ReferenceCollector if it has one, and otherwise goes by
 * the names of its children. Both ways produce keys that Array, Route and RouteList can rebuild by
 * counting from 0, so the key format must stay the same on both sides.
 */
#include "app/LevelMarkers.h"

#include "app/LevelCheck.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace app {

namespace {

// Walks a component's field list as a writer and records every object reference under its
// field path. List entries are named "[i]", record members ".name".
class ReferenceCollector final : public engine::FieldVisitor {
 public:
  ReferenceCollector(LevelMarkers& out, const engine::ComponentRegistry& registry)
      : out_(out), registry_(registry) {}

  // Reflect calls back into this visitor, and the frame pushed here gives those calls their
  // starting path. With an empty prefix the keys are bare field names; with "carPath1" they become
  // "carPath1.pathPoints[0]" and so on.
  void Collect(engine::Component& component, std::string prefix) {
    stack_.push_back({std::move(prefix), false, 0});
    component.Reflect(*this);
    stack_.pop_back();
  }

  // Reporting a write makes the component present its current values instead of expecting new
  // ones.
  bool Reading() const override { return false; }
  // Plain values are not recorded, but Key is still called because inside a list it moves the
  // counter on.
  void Value(std::string_view name, bool&) override { Key(name); }
  void Value(std::string_view name, int&) override { Key(name); }
  void Value(std::string_view name, float&) override { Key(name); }
  void Value(std::string_view name, std::string&) override { Key(name); }
  void Value(std::string_view name, engine::Vector3&) override { Key(name); }
  void Value(std::string_view name, engine::Quaternion&) override { Key(name); }
  void Value(std::string_view name, engine::Color&) override { Key(name); }

  void Object(std::string_view name, engine::GameObject*& object) override {
    std::string key = Key(name);
    // Unset references are recorded as null too. Leaving them out would make a gap, and Array
    // would stop there.
    out_.Add(key, object);
    // At most two levels of route objects are followed, which also ends the walk when route
    // objects refer to each other.
    if (object && depth_ < 2) DescendIntoRoute(*object, key);
  }

  bool BeginRecord(std::string_view name) override { return Push(name, false); }
  void EndRecord() override { stack_.pop_back(); }
  bool BeginList(std::string_view name, std::size_t&) override { return Push(name, true); }
  void EndList() override { stack_.pop_back(); }
  bool BeginMap(std::string_view name, std::vector<std::string>&) override {
    return Push(name, false);
  }
  void EndMap() override { stack_.pop_back(); }
  bool BeginNullable(std::string_view name, bool&) override { return Push(name, false); }
  void EndNullable() override { stack_.pop_back(); }

 private:
  // One open level of the walk: its path so far, whether its entries are numbered, and the number
  // of the next one.
  struct Frame {
    std::string path;
    bool list;
    int next;
  };

  // Names the next entry of the innermost level. In a list with path "carPath1" and next 2 it
  // returns "carPath1[2]" and raises next to 3, so it must be called exactly once per entry.
  std::string Key(std::string_view name) {
    Frame& top = stack_.back();
    if (top.list) return level::Indexed(top.path, static_cast<std::size_t>(top.next++));
    if (top.path.empty()) return std::string(name);
    return top.path + "." + std::string(name);
  }

  bool Push(std::string_view name, bool list) {
    // Key runs before the new frame exists, so the name is built from the parent's path and uses
    // up the parent's index.
    stack_.push_back({Key(name), list, 0});
    return true;
  }

  // A route held as a reference to a route object: read that object's route component.
  void DescendIntoRoute(engine::GameObject& object, const std::string& key) {
    for (const auto& component : object.Components()) {
      if (registry_.NameOf(*component) != "PathDefine") continue;
      ++depth_;
      Collect(*component, key);
      --depth_;
    }
  }

  LevelMarkers& out_;
  const engine::ComponentRegistry& registry_;
  std::vector<Frame> stack_;
  int depth_ = 0;
};

// True for digits alone: "0" and "12" pass, "P3" and an empty name do not.
bool IsIndexName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (c < '0' || c > '9') return false;
  return true;
}

// The first child decides for the whole group: "0" marks an array or list, "P1" the points of a
// single route.
bool HoldsIndexedChildren(const engine::GameObject& object) {
  const auto& children = object.transform().Children();
  return !children.empty() && IsIndexName(children.front()->gameObject().Name());
}

// A route object: its children are the points, in order.
void ReadRouteByName(LevelMarkers& out, const engine::GameObject& route, const std::string& key) {
  // The index comes from the order of the children, not from their names, so a first child called
  // "P1" gets index 0.
  std::size_t i = 0;
  for (engine::Transform* point : route.transform().Children())
    out.Add(level::Indexed(key, i++), &point->gameObject());
}

void ReadPointsByName(LevelMarkers& out, const engine::GameObject& manager) {
  for (engine::Transform* child : manager.transform().Children()) {
    engine::GameObject& field = child->gameObject();
    if (!HoldsIndexedChildren(field)) {
      out.Add(field.Name(), &field);
      continue;
    }
    // Here the entry's own name becomes the index, whatever its position. Names must run from "0"
    // without gaps for Array to reach them.
    for (engine::Transform* entry : child->Children())
      out.Add(field.Name() + "[" + entry->gameObject().Name() + "]", &entry->gameObject());
  }
}

// A list gives keys with two indices: the first point under CarryPanthList_1 / 0 becomes
// "CarryPanthList_1[0][0]", which Route finds as a plain array named "CarryPanthList_1[0]".
void ReadRoutesByName(LevelMarkers& out, const engine::GameObject& manager) {
  for (engine::Transform* child : manager.transform().Children()) {
    engine::GameObject& field = child->gameObject();
    if (!HoldsIndexedChildren(field)) {
      ReadRouteByName(out, field, field.Name());
      continue;
    }
    for (engine::Transform* route : child->Children())
      ReadRouteByName(out, route->gameObject(),
                      field.Name() + "[" + route->gameObject().Name() + "]");
  }
}

// The returned component still belongs to the object.
engine::Component* FindRegistered(const engine::GameObject& object,
                                  const engine::ComponentRegistry& registry,
                                  std::string_view name) {
  for (const auto& component : object.Components())
    if (registry.NameOf(*component) == name) return component.get();
  return nullptr;
}

// The same name is used for the object in the scene and for its registered component. Whichever
// way is taken, one source sentence is added; only a missing object is also listed as missing.
void ReadManager(LevelMarkers& out, const engine::World& world,
                 const engine::ComponentRegistry& registry, std::string_view name,
                 void (*byName)(LevelMarkers&, const engine::GameObject&)) {
  const engine::GameObject* object = world.Find(name);
  if (!object) {
    out.AddMissing(std::string(name));
    out.AddSource("the scene has no " + std::string(name) +
                  " object, so the references it holds cannot be checked.");
    return;
  }
  if (engine::Component* component = FindRegistered(*object, registry, name)) {
    ReferenceCollector(out, registry).Collect(*component, "");
    out.AddSource("the references of " + std::string(name) + " are read from the fields of its " +
                  std::string(name) + " component.");
    return;
  }
  byName(out, *object);
  out.AddSource("the object " + std::string(name) + " has no " + std::string(name) +
                " component, so its references are read from the names of its markers.");
}

}  // namespace

// A null result does not tell a missing field from an unset one; Has does.
engine::GameObject* LevelMarkers::Point(std::string_view field) const {
  auto it = refs_.find(std::string(field));
  return it == refs_.end() ? nullptr : it->second;
}

std::vector<engine::GameObject*> LevelMarkers::Array(std::string_view field) const {
  std::vector<engine::GameObject*> out;
  for (int i = 0;; ++i) {
    auto it = refs_.find(level::Indexed(field, static_cast<std::size_t>(i)));
    // The first index without a key ends the array, while a null entry is kept in its place.
    if (it == refs_.end()) return out;
    out.push_back(it->second);
  }
}

std::vector<engine::GameObject*> LevelMarkers::Route(std::string_view field) const {
  std::vector<engine::GameObject*> points = Array(field);
  // An array whose entries are all null is not empty, so it is returned as it is and pathPoints is
  // not tried.
  if (!points.empty()) return points;
  return Array(std::string(field) + ".pathPoints");
}

std::vector<std::vector<engine::GameObject*>> LevelMarkers::RouteList(
    std::string_view field) const {
  std::vector<std::vector<engine::GameObject*>> out;
  for (int i = 0;; ++i) {
    const std::string key = level::Indexed(field, static_cast<std::size_t>(i));
    // For id 0 of "CarryPanthList_1" this tries "CarryPanthList_1[0][0]" and then
    // "CarryPanthList_1[0].pathPoints[0]".
    std::vector<engine::GameObject*> route = Route(key);
    if (route.empty()) return out;
    out.push_back(std::move(route));
  }
}

LevelMarkers ReadLevelMarkers(const engine::World& world,
                              const engine::ComponentRegistry& registry) {
  LevelMarkers out;
  // Both managers fill the same map, and Add overwrites, so if a key occurs in both, the one from
  // PathManager stays.
  ReadManager(out, world, registry, "PointManager", ReadPointsByName);
  ReadManager(out, world, registry, "PathManager", ReadRoutesByName);
  return out;
}

}  // namespace app
