/*
 * Keeps a list of characters and a list of vertices in step, four vertices to a character, so that
 * character i owns vertices 4i to 4i + 3.
 */
#include "platform/engine/TextMesh.h"

namespace engine {

void TextMesh::Clear() {
  quads_.clear();
  characters_.clear();
}

void TextMesh::AddCharacter(char32_t character, Rect box, Color color) {
  characters_.push_back(character);
  quads_.push_back({{box.x, box.YMax(), 0.0f}, color, {0.0f, 1.0f}});
  quads_.push_back({{box.XMax(), box.YMax(), 0.0f}, color, {1.0f, 1.0f}});
  quads_.push_back({{box.XMax(), box.y, 0.0f}, color, {1.0f, 0.0f}});
  quads_.push_back({{box.x, box.y, 0.0f}, color, {0.0f, 0.0f}});
}

Rect TextMesh::CharacterBox(std::size_t index) const {
  // Two opposite corners suffice while the quad is upright: top-left (10, 30) and bottom-right
  // (26, 10) give x 10, y 10, width 16, height 20.
  const Vector3& topLeft = quads_[index * 4].position;
  const Vector3& bottomRight = quads_[index * 4 + 2].position;
  return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

void TextMesh::GetTriangleStream(std::vector<UIVertex>& out) const {
  // Two triangles sharing the diagonal 0-2; character 1 gives vertices 4, 5, 6, 6, 7, 4.
  static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
  out.clear();
  out.reserve(characters_.size() * 6);
  for (std::size_t c = 0; c < characters_.size(); ++c)
    for (int k : kOrder) out.push_back(quads_[c * 4 + static_cast<std::size_t>(k)]);
}

}  // namespace engine
