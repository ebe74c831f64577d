#pragma once
// The unit primitive meshes the renderer draws every shape with: a box of edge 1, a
// cylinder and a sphere of diameter 1 (the cylinder 1 high), a 1 x 1 plane in x-z facing up,
// all centred on the origin, and the upper half of the sphere (a dome: the round end of a
// capsule). Triangles are wound so that the cross product of their
// first two edges points out of the shape.
#include <cstdint>
#include <vector>

#include "platform/backend/window/RenderQueue.h"

namespace backend {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
};

// Capsules are drawn as a cylinder and two domes, so they have no mesh of their own.
MeshData BuildPrimitiveMesh(MeshKind kind);

}  // namespace backend
