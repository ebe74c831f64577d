#pragma once
// A text on the interface: its content (UTF-8), colour, font size and alignment inside the
// object's rectangle. The text lays out its characters into a TextMesh when something changed
// and the mesh is asked for; mesh modifiers on the same object (UIMeshModifier) then adjust
// it. Every character but a line break gets a quad, spaces included, so character k of the
// text is quad k of the mesh.
//
// Metrics (the drawing backend uses the same ones to place glyphs): a character advances half
// the font size, a wide (CJK) character the full font size; lines are 1.2 font sizes apart.
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/TextAnchor.h"
#include "platform/engine/TextMesh.h"

namespace engine {

class UIText final : public Component {
 public:
  static constexpr float kNarrowAdvance = 0.5f;  // font sizes per character
  static constexpr float kWideAdvance = 1.0f;    // font sizes per wide character
  static constexpr float kLineHeight = 1.2f;     // font sizes per line

  // The game's own text (saved, dumped, compared); the mesh shows it in the interface's
  // language (Texts::Shown).
  const std::string& Text() const { return text_; }
  std::string ShownText() const;
  void SetText(std::string_view text);
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  int FontSize() const { return fontSize_; }  // canvas units; default 14
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment_; }  // default upper left
  void SetAlignment(TextAnchor alignment);

  // The laid-out characters, rebuilt (and passed through the modifiers) when the text, its
  // looks, its rectangle's size or a modifier changed since the last call.
  const TextMesh& Mesh() const;
  void SetMeshDirty() { meshDirty_ = true; }
  long long MeshBuilds() const { return meshBuilds_; }
  // Width of the longest line and height of all lines, canvas units.
  Vector2 PreferredSize() const;

  // Characters of a UTF-8 text (a broken byte counts as one character).
  static std::size_t CharacterCount(std::string_view utf8);

  void Reflect(FieldVisitor& v) override;

 private:
  void BuildMesh(Vector2 rectSize) const;
  Vector2 Measure(std::string_view text) const;
  Vector2 RectSize() const;

  std::string text_;
  Color color_ = Color::White();
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  mutable TextMesh mesh_;
  mutable Vector2 meshRectSize_;
  mutable bool meshDirty_ = true;
  mutable unsigned meshTexts_ = 0;  // Texts::Generation of the mesh
  mutable long long meshBuilds_ = 0;
};

}  // namespace engine
