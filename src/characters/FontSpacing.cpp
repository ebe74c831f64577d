#include "characters/FontSpacing.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/UIText.h"

void FontSpacing::Reflect(engine::FieldVisitor& v) {
  v("spacing", spacing);
  if (v.Reading()) TextChanged();
}

void FontSpacing::SetSpacing(float value) {
  spacing = value;
  TextChanged();
}

void FontSpacing::TextChanged() {
  if (!HasOwner()) return;
  if (auto* text = gameObject().GetComponent<engine::UIText>()) text->SetMeshDirty();
}

// The text is a triangle list of six vertices per character (quad vertices 0, 1, 2, 2, 3, 0);
// entries 0, 1, 2 and 4 of each six carry the four quad corners back.
void FontSpacing::ModifyMesh(engine::TextMesh& mesh) {
  mesh.GetTriangleStream(stream_);
  if (stream_.size() < 7) return;  // one character or none: nothing to space
  constexpr std::size_t kPerCharacter = 6;
  for (std::size_t i = kPerCharacter; i < stream_.size(); ++i) {
    std::size_t k = i / kPerCharacter;
    engine::UIVertex& vertex = stream_[i];
    vertex.position.x += spacing * static_cast<float>(k);
    std::size_t corner = i % kPerCharacter;
    if (corner <= 2)
      mesh.SetQuadVertex(4 * k + corner, vertex);
    else if (corner == 4)
      mesh.SetQuadVertex(4 * k + 3, vertex);
  }
}
