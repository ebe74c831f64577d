#include "platform/backend/window/PrimitiveMeshes.h"

#include <cmath>

namespace backend {

namespace {

// Software GL shades every vertex on the game's own thread: figures stay smooth at their size
// on screen (a few dozen pixels) with a dozen segments.
constexpr int kRoundSegments = 12;  // around cylinders, spheres and domes
constexpr int kSphereRings = 8;     // pole to pole; a dome has half of them
constexpr float kPi = 3.14159265358979f;

void Quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  auto base = static_cast<std::uint16_t>(m.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, normal});
  for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  // Each face: four corners counter-clockwise seen from outside (the usual winding).
  Quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  Quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  Quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  Quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  Quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  Quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return m;
}

glm::vec3 Around(int i) {
  float a = 2.0f * kPi * static_cast<float>(i) / kRoundSegments;
  return {std::cos(a), 0.0f, std::sin(a)};
}

MeshData Cylinder() {
  MeshData m;
  const float r = 0.5f;
  for (int i = 0; i < kRoundSegments; ++i) {
    glm::vec3 n0 = Around(i), n1 = Around(i + 1);
    Quad(m, n0 * r + glm::vec3(0, -0.5f, 0), n0 * r + glm::vec3(0, 0.5f, 0),
         n1 * r + glm::vec3(0, 0.5f, 0), n1 * r + glm::vec3(0, -0.5f, 0), n0);
    // Sharing normals per vertex would be smoother; per-quad normals at 12 segments read fine
    // and keep the mesh simple. Fix the second pair to their own normal:
    m.vertices[m.vertices.size() - 2].normal = n1;
    m.vertices[m.vertices.size() - 1].normal = n1;
  }
  for (float side : {-1.0f, 1.0f}) {
    auto centre = static_cast<std::uint16_t>(m.vertices.size());
    glm::vec3 normal(0, side, 0);
    m.vertices.push_back({{0, 0.5f * side, 0}, normal});
    for (int i = 0; i <= kRoundSegments; ++i)
      m.vertices.push_back({Around(i) * r + glm::vec3(0, 0.5f * side, 0), normal});
    for (int i = 0; i < kRoundSegments; ++i) {
      auto a = static_cast<std::uint16_t>(centre + 1 + i);
      auto b = static_cast<std::uint16_t>(centre + 2 + i);
      // Seen from outside (above the top, below the bottom) the ring runs the other way.
      if (side > 0)
        m.indices.insert(m.indices.end(), {centre, b, a});
      else
        m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
  return m;
}

// rings of the sphere from the top; a dome stops at the equator.
MeshData Sphere(int rings) {
  MeshData m;
  for (int ring = 0; ring <= rings; ++ring) {
    float polar = kPi * static_cast<float>(ring) / kSphereRings;  // 0 at the top
    for (int i = 0; i <= kRoundSegments; ++i) {
      glm::vec3 around = Around(i);
      glm::vec3 n(around.x * std::sin(polar), std::cos(polar), around.z * std::sin(polar));
      m.vertices.push_back({n * 0.5f, n});
    }
  }
  const int row = kRoundSegments + 1;
  for (int ring = 0; ring < rings; ++ring)
    for (int i = 0; i < kRoundSegments; ++i) {
      auto a = static_cast<std::uint16_t>(ring * row + i);
      auto b = static_cast<std::uint16_t>(a + 1);
      auto c = static_cast<std::uint16_t>(a + row);
      auto d = static_cast<std::uint16_t>(c + 1);
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  return m;
}

MeshData Plane() {
  MeshData m;
  const float h = 0.5f;
  Quad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
  return m;
}

}  // namespace

MeshData BuildPrimitiveMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Cylinder: return Cylinder();
    case MeshKind::Sphere: return Sphere(kSphereRings);
    case MeshKind::Dome: return Sphere(kSphereRings / 2);
    case MeshKind::Plane: return Plane();
    case MeshKind::Capsule:
    case MeshKind::Count: break;
  }
  return {};
}

}  // namespace backend
