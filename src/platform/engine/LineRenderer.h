#pragma once
// A line through a few points (the game's guide lines use two: point 0 at the player, point 1
// at the target), drawn as a flat band of `width` metres with a material whose main texture
// scrolls by its texture offset.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Vector3.h"

namespace engine {

class LineRenderer : public Component {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; fewer points drop the last ones.
  void SetPositionCount(int count);
  // Out-of-range indices change nothing and write one line to the debug log.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;

  bool useWorldSpace = true;  // points in world metres (true, default) or local to the object
  float width = 0.1f;         // metres; default 0.1
  Material material;          // colour, "_MainTex" offset, float properties

  // Scene-set: "positions" ([[x, y, z], ...], default two points at the origin),
  // "useWorldSpace", "width", "color", "floats".
  void Reflect(FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 private:
  void ReportBadIndex(int index) const;
  std::vector<Vector3> positions_ = {Vector3::Zero(), Vector3::Zero()};
};

}  // namespace engine
