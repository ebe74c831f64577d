/*
 * Finds the world position a marker name stands for. FindMarker passes a fresh MarkerField to each
 * component of the PointManager object; Reflect reports the component's fields to it, and it keeps
 * the reference that matches the name and entry. If no field matches and no entry was asked for,
 * the name is looked up as a scene object. A field that exists but cannot be used ends the search
 * with a reason.
 */
#include "app/SceneMarkers.h"

#include "platform/engine/Component.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace app {

namespace {

// Walks a behaviour's scene-set fields (as a writer: nothing changes) and keeps the object
// that the named top-level reference, or the entry of the named top-level list, points to.
class MarkerField final : public engine::FieldVisitor {
 public:
  // Keeps only a view of the name, so the caller's text must outlive the visitor.
  MarkerField(std::string_view name, std::optional<std::size_t> entry)
      : name_(name), entry_(entry) {}

  // Tells whether the field or entry exists. It can be true while Object() is null, which means a
  // reference that was left unset.
  bool Found() const { return found_; }
  engine::GameObject* Object() const { return object_; }
  bool ListSeen() const { return listSeen_; }
  std::size_t ListSize() const { return listSize_; }

  bool Reading() const override { return false; }
  void Value(std::string_view, bool&) override { Leaf(); }
  void Value(std::string_view, int&) override { Leaf(); }
  void Value(std::string_view, float&) override { Leaf(); }
  void Value(std::string_view, std::string&) override { Leaf(); }
  void Value(std::string_view, engine::Vector3&) override { Leaf(); }
  void Value(std::string_view, engine::Quaternion&) override { Leaf(); }
  void Value(std::string_view, engine::Color&) override { Leaf(); }

  void Object(std::string_view name, engine::GameObject*& v) override {
    // Inside the list, entries are matched by position and their names ignored. Outside it, a
    // plain reference matches only when no entry was asked for, so "NewbieMoneypos[0]" does not
    // find a single anchor.
    if (inList_) {
      if (entry_ && next_ == *entry_) Keep(v);
      ++next_;
    } else if (name == name_ && !entry_) {
      Keep(v);
    }
  }

  // Only the named top-level list is entered; records and maps hold no anchors.
  bool BeginRecord(std::string_view) override { return false; }
  void EndRecord() override {}
  bool BeginList(std::string_view name, std::size_t& count) override {
    // Returning false skips the list. Asking for a list without an index therefore finds nothing
    // in it.
    if (inList_ || name != name_ || !entry_) return false;
    inList_ = true;
    listSeen_ = true;
    listSize_ = count;
    next_ = 0;
    return true;
  }
  void EndList() override { inList_ = false; }
  bool BeginMap(std::string_view, std::vector<std::string>&) override { return false; }
  void EndMap() override {}
  bool BeginNullable(std::string_view, bool&) override { return false; }
  void EndNullable() override {}

 private:
  void Leaf() {
    // Other values in the list also take up a position, so the index stays in step.
    if (inList_) ++next_;
  }
  void Keep(engine::GameObject* v) {
    found_ = true;
    object_ = v;
  }

  std::string_view name_;
  std::optional<std::size_t> entry_;
  bool inList_ = false;
  bool listSeen_ = false;
  std::size_t next_ = 0;
  std::size_t listSize_ = 0;
  bool found_ = false;
  engine::GameObject* object_ = nullptr;
};

std::string Named(std::string_view name, std::optional<std::size_t> entry) {
  // Built by appends: g++ 12 at -O3 misreads "literal" + string (-Wrestrict).
  std::string text(name);
  if (entry) text.append(1, '[').append(std::to_string(*entry)).append(1, ']');
  return text;
}

}  // namespace

std::optional<engine::Vector3> FindMarker(const engine::World& world, std::string_view name,
                                          std::optional<std::size_t> entry, std::string& why) {
  const std::string named = Named(name, entry);
  if (engine::GameObject* points = world.Find("PointManager")) {
    for (const auto& component : points->Components()) {
      MarkerField field(name, entry);
      component->Reflect(field);
      if (!field.Found()) {
        // The list is there but the index is past its end, as with entry 14 of 14. The name was
        // right, so the search stops and gives the size.
        if (field.ListSeen()) {
          why.assign("PointManager.").append(name).append(" has ");
          why.append(std::to_string(field.ListSize())).append(" entries");
          return std::nullopt;
        }
        continue;
      }
      // An unset anchor is reported and does not fall back to a scene object of the same name.
      if (!field.Object()) {
        why.assign("PointManager.").append(named).append(" is not set in the scene");
        return std::nullopt;
      }
      return field.Object()->transform().Position();
    }
  }
  // An index has meaning only for a list field, so a name with one is not tried as a scene object.
  if (!entry)
    if (engine::GameObject* object = world.Find(name)) return object->transform().Position();
  why.assign("no PointManager marker or scene object \"").append(named).append(1, '"');
  return std::nullopt;
}

}  // namespace app
