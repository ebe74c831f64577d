#pragma once
// The laid-out characters of an interface text: four vertices per character (a quad: 0
// top-left, 1 top-right, 2 bottom-right, 3 bottom-left) in the text's own canvas units,
// measured from its pivot. Modifiers (letter spacing) read it as a triangle list of six
// vertices per character (quad vertices 0, 1, 2, 2, 3, 0) and write quad vertices back.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"

namespace engine {

struct UIVertex {
  Vector3 position;  // canvas units from the text's pivot
  Color color;
  Vector2 uv;  // 0..1 across the character's cell
};

class TextMesh {
 public:
  void Clear();
  // Appends the quad of one character whose cell is box.
  void AddCharacter(char32_t character, Rect box, Color color);

  std::size_t CharacterCount() const { return characters_.size(); }
  char32_t Character(std::size_t index) const { return characters_[index]; }
  std::size_t QuadVertexCount() const { return quads_.size(); }
  const UIVertex& QuadVertex(std::size_t index) const { return quads_[index]; }
  void SetQuadVertex(std::size_t index, const UIVertex& vertex) { quads_[index] = vertex; }
  // The cell of a character, from its quad as it is now.
  Rect CharacterBox(std::size_t index) const;

  // Six vertices per character, quad order 0, 1, 2, 2, 3, 0; replaces out's contents.
  void GetTriangleStream(std::vector<UIVertex>& out) const;

 private:
  std::vector<UIVertex> quads_;
  std::vector<char32_t> characters_;
};

// A component on a text's object that changes the text's mesh each time it is rebuilt
// (active, enabled modifiers run in component order). A modifier whose settings change
// calls UIText::SetMeshDirty.
class UIMeshModifier {
 public:
  virtual ~UIMeshModifier() = default;
  virtual void ModifyMesh(TextMesh& mesh) = 0;
};

}  // namespace engine
