#pragma once
// Draws a primitive mesh in one colour. Every primitive is a unit shape centred on the
// object's origin, stretched by `size` and moved by `offset` (both in the object's local
// metres), then placed by the object's transform:
//   box       edges 1 x 1 x 1
//   cylinder  diameter 1 (x, z), height 1 (y)
//   capsule   diameter 1 (x, z), height 1 (y) including the round ends
//   sphere    diameter 1
//   plane     1 x 1 in the x-z plane at y = 0, facing up (+y); size.y is ignored
// The renderer backend reads these; the simulation never does.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Vector3.h"

namespace engine {

enum class PrimitiveMesh { Box, Cylinder, Capsule, Sphere, Plane };

// "box", "cylinder", "capsule", "sphere", "plane".
std::string_view PrimitiveMeshName(PrimitiveMesh mesh);
std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name);

class MeshRenderer : public Component {
 public:
  PrimitiveMesh Mesh() const;
  void SetMesh(PrimitiveMesh mesh) { mesh_ = std::string(PrimitiveMeshName(mesh)); }

  Color GetColor() const { return material.color; }
  void SetColor(Color c) { material.color = c; }

  Vector3 size = Vector3::One();     // metres, local; default 1 x 1 x 1
  Vector3 offset = Vector3::Zero();  // metres, local; the mesh centre
  Material material;                 // colour (default white) and float properties

  // Scene-set: "mesh" (default "box"), "color", "size", "offset", "floats".
  void Reflect(FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 private:
  std::string mesh_ = "box";
};

}  // namespace engine
