// The unit meshes are closed shapes wound outward (the renderer culls by winding) with unit
// normals pointing out of the shape.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/backend/window/PrimitiveMeshes.h"

namespace {

using backend::MeshKind;

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshKind> {};

TEST_P(PrimitiveMeshTest, TrianglesAndNormalsFaceOutward) {
  backend::MeshData mesh = backend::BuildPrimitiveMesh(GetParam());
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // The plane's "outside" is up; the dome's centre sits below its surface.
  const glm::vec3 inside = GetParam() == MeshKind::Plane ? glm::vec3(0, -1, 0) : glm::vec3(0);
  int outward = 0, faces = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-7f) continue;  // the sphere's poles
    ++faces;
    if (glm::dot(n, (a + b + c) / 3.0f - inside) > 0.0f) ++outward;
  }
  EXPECT_EQ(outward, faces);
  for (const backend::MeshVertex& v : mesh.vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_GE(glm::dot(v.normal, v.position - inside), -1e-4f);
    EXPECT_LE(glm::length(glm::vec2(v.position.x, v.position.z)), 0.5f * std::sqrt(2.0f) + 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMeshTest,
                         ::testing::Values(MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere,
                                           MeshKind::Plane, MeshKind::Dome));

TEST(PrimitiveMeshes, ACapsuleHasNoMeshOfItsOwn) {
  EXPECT_TRUE(backend::BuildPrimitiveMesh(MeshKind::Capsule).vertices.empty());
}

}  // namespace
