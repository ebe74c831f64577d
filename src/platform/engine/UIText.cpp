/*
 * Decodes UTF-8 text, measures it and places one cell per character into a mesh that is cached
 * until something it depends on changes. Setters only mark the mesh dirty; Mesh compares the
 * rectangle size and the Texts generation as well and rebuilds when asked. Measuring and building
 * use the same decoder and advances, so the block height that Measure reports lines up with the
 * lines BuildMesh places.
 */
#include "platform/engine/UIText.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Texts.h"
#include "platform/engine/UIRect.h"

namespace engine {

namespace {

// Decodes the code point at text[i] and moves i past it; a broken sequence gives U+FFFD and
// moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. Anything
  // else, such as a stray continuation byte, gives -1.
  int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return U'\uFFFD';
  }
  // Keeps only the payload bits of the lead: five, four or three for one, two or three following
  // bytes. For C3 A9 that is 3, then 3 * 64 + 41 = 233, which is U+00E9.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b >> 6) != 0x2) {
      // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: E4 41 42
      // gives U+FFFD, A, B.
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// A single threshold: every code point from U+1100 up takes the wide advance, except the
// replacement character.
bool IsWide(char32_t c) { return c >= 0x1100 && c != U'\uFFFD'; }

}  // namespace

std::size_t UIText::CharacterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
  return n;
}

void UIText::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  meshDirty_ = true;
}

void UIText::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  meshDirty_ = true;
}

void UIText::SetFontSize(int size) {
  // Clamped before the comparison, so a negative size on a text already at 0 causes no rebuild.
  size = std::max(size, 0);
  if (size == fontSize_) return;
  fontSize_ = size;
  meshDirty_ = true;
}

void UIText::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  meshDirty_ = true;
}

Vector2 UIText::RectSize() const {
  UIRect* rect = gameObject().GetComponent<UIRect>();
  return rect ? rect->Size() : Vector2{};
}

const TextMesh& UIText::Mesh() const {
  Vector2 size = RectSize();
  // The setters cannot see a resized rectangle or a new Texts generation, so both are compared
  // with the values stored at the last build.
  if (meshDirty_ || size != meshRectSize_ || meshTexts_ != Texts::Generation()) BuildMesh(size);
  return mesh_;
}

std::string UIText::ShownText() const { return Texts::Shown(text_); }

Vector2 UIText::PreferredSize() const { return Measure(ShownText()); }

Vector2 UIText::Measure(std::string_view shown) const {
  float em = static_cast<float>(fontSize_);
  float widest = 0.0f, line = 0.0f;
  // Empty text has no lines and no height. Otherwise each break adds a line, even a final one: at
  // font size 10, "ab\nc" measures 10 by 24.
  int lines = shown.empty() ? 0 : 1;
  for (std::size_t i = 0; i < shown.size();) {
    char32_t c = NextCodePoint(shown, i);
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      ++lines;
      continue;
    }
    line += em * (IsWide(c) ? kWideAdvance : kNarrowAdvance);
  }
  // The last line ends without a break, so its width is compared here.
  return {std::max(widest, line), static_cast<float>(lines) * em * kLineHeight};
}

// Lines are placed inside the rectangle (centred on the pivot's rectangle of the object) by
// the alignment; characters sit centred in their line.
void UIText::BuildMesh(Vector2 rectSize) const {
  // The state is recorded before building, so a SetMeshDirty call made by a modifier during the
  // build still leads to another one.
  meshDirty_ = false;
  meshRectSize_ = rectSize;
  meshTexts_ = Texts::Generation();
  ++meshBuilds_;
  const std::string shown = ShownText();
  mesh_.Clear();
  UIRect* rect = gameObject().GetComponent<UIRect>();
  Rect area = rect ? rect->LocalRect() : Rect{};
  float em = static_cast<float>(fontSize_);
  float lineHeight = em * kLineHeight;
  Vector2 preferred = Measure(shown);
  int vertical = VerticalPart(alignment_);
  int horizontal = HorizontalPart(alignment_);
  // The top edge of the text block, with y up. For the middle case, a rectangle from -50 with
  // height 100 and text 24 high give -50 + 62 = 12, so the block spans 12 to -12.
  float top = vertical == 0   ? area.YMax()
              : vertical == 1 ? area.y + (area.height + preferred.y) * 0.5f
                              : area.y + preferred.y;

  std::size_t i = 0;
  // The test includes the end itself, so an empty text or one that ends in a break passes through
  // as an empty line; end + 1 then stops the loop.
  while (i <= shown.size()) {
    // One line: measure, then place.
    std::size_t end = shown.find('\n', i);
    if (end == std::string::npos) end = shown.size();
    std::string_view line(shown.data() + i, end - i);
    float width = 0.0f;
    for (std::size_t k = 0; k < line.size();)
      width += em * (IsWide(NextCodePoint(line, k)) ? kWideAdvance : kNarrowAdvance);
    float x = horizontal == 0   ? area.x
              : horizontal == 1 ? area.x + (area.width - width) * 0.5f
                                : area.XMax() - width;
    // Centres a cell one font size high in its line: at size 10 the line is 12 high, so the cell
    // starts 1 above the line's bottom.
    float cellBottom = top - lineHeight + (lineHeight - em) * 0.5f;
    for (std::size_t k = 0; k < line.size();) {
      char32_t c = NextCodePoint(line, k);
      float advance = em * (IsWide(c) ? kWideAdvance : kNarrowAdvance);
      mesh_.AddCharacter(c, {x, cellBottom, advance, em}, color_);
      x += advance;
    }
    top -= lineHeight;
    i = end + 1;
  }

  // Modifiers run last and in component order, each on the mesh the one before it left; disabled
  // ones are skipped.
  for (const auto& c : gameObject().Components())
    if (auto* modifier = dynamic_cast<UIMeshModifier*>(c.get()); modifier && c->Enabled())
      modifier->ModifyMesh(mesh_);
}

void UIText::Reflect(FieldVisitor& v) {
  v("text", text_);
  v("color", color_);
  v("fontSize", fontSize_);
  v("alignment", alignment_);
  if (!v.Reading()) return;
  // A value read from data may match no anchor, so anything outside 0 to 8 becomes upper left
  // before the layout uses it.
  if (static_cast<int>(alignment_) < 0 || static_cast<int>(alignment_) > 8)
    alignment_ = TextAnchor::UpperLeft;
  meshDirty_ = true;
}

}  // namespace engine
