#pragma once
// The anchors and routes of a loaded game scene, as the figures and props will use them: the
// fields of the scene's PointManager and PathManager, flattened to keys such as
// "m_BirthPoint", "m_TombstonePos[3]", "carPath1[2]" and "CarryPanthList_1[0].pathPoints[4]".
//
// The managers' scene-set references are read through their field lists (Reflect), whatever
// C++ types hold them; a referenced route object whose component is registered as
// "PathDefine" is read too. A manager object without its component (before the class is
// registered) is read by the names of its marker children instead: a child per field, an
// array's entries as children "0", "1", ..., a route's points as children in order.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class World;
}  // namespace engine

namespace app {

class LevelMarkers {
 public:
  // One anchor; nullptr when the field is missing or unset.
  engine::GameObject* Point(std::string_view field) const;
  bool Has(std::string_view key) const { return refs_.find(std::string(key)) != refs_.end(); }
  // An array field: entries "field[0]", "field[1]", ... (unset entries are nullptr).
  std::vector<engine::GameObject*> Array(std::string_view field) const;
  // A route: a plain point array, or a route record's pathPoints.
  std::vector<engine::GameObject*> Route(std::string_view field) const;
  // A list of routes ("CarryPanthList_1"), indexed by belt or cemetery id; it ends at the
  // first entry without points.
  std::vector<std::vector<engine::GameObject*>> RouteList(std::string_view field) const;

  const std::map<std::string, engine::GameObject*>& All() const { return refs_; }
  // How the markers were read, per manager, as sentences for the validator's notes.
  const std::vector<std::string>& Sources() const { return sources_; }
  // The managers whose object the scene lacks.
  const std::vector<std::string>& MissingManagers() const { return missing_; }

  void Add(std::string key, engine::GameObject* object) { refs_[std::move(key)] = object; }
  void AddSource(std::string text) { sources_.push_back(std::move(text)); }
  void AddMissing(std::string manager) { missing_.push_back(std::move(manager)); }

 private:
  std::map<std::string, engine::GameObject*> refs_;
  std::vector<std::string> sources_;
  std::vector<std::string> missing_;
};

// Reads the root objects "PointManager" and "PathManager" of the world.
LevelMarkers ReadLevelMarkers(const engine::World& world,
                              const engine::ComponentRegistry& registry);

}  // namespace app
