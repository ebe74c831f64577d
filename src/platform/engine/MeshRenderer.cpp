/*
 * Stores the chosen mesh as text and translates it through one name table whenever it is asked
 * for. An unknown name therefore survives loading: it counts as a box, while the field check
 * reports it.
 */
#include "platform/engine/MeshRenderer.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<PrimitiveMesh, std::string_view>, 5> kMeshNames{{
    {PrimitiveMesh::Box, "box"},
    {PrimitiveMesh::Cylinder, "cylinder"},
    {PrimitiveMesh::Capsule, "capsule"},
    {PrimitiveMesh::Sphere, "sphere"},
    {PrimitiveMesh::Plane, "plane"},
}};
}  // namespace

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) {
  for (const auto& [m, name] : kMeshNames)
    if (m == mesh) return name;
  return "box";
}

std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name) {
  for (const auto& [m, n] : kMeshNames)
    if (n == name) return m;
  return std::nullopt;
}

PrimitiveMesh MeshRenderer::Mesh() const {
  return ParsePrimitiveMesh(mesh_).value_or(PrimitiveMesh::Box);
}

void MeshRenderer::Reflect(FieldVisitor& v) {
  v("mesh", mesh_);
  // Visited with the same visitor, so the material's keys sit beside "mesh" and "size".
  material.Reflect(v);
  v("size", size);
  v("offset", offset);
}

void MeshRenderer::CheckFields(std::vector<std::string>& problems) const {
  if (ParsePrimitiveMesh(mesh_)) return;
  // The names are spelled out here, so a new kMeshNames entry must be added by hand.
  problems.push_back("mesh: \"" + mesh_ +
                     "\" is not a primitive (box, cylinder, capsule, sphere, plane)");
}

}  // namespace engine
