#pragma once
// The interface font: WenQuanYi Micro Hei (the game's texts are Chinese), found at run time,
// with glyphs for exactly the characters the game shows. Building every CJK glyph would cost
// a third of a second and 90 MB; instead the glyph set starts from Latin and the characters
// of the asset files' texts, and a character first met on screen is added at the next frame
// (one rebuild of a few milliseconds). Glyphs are rasterised once at kBaseSize pixels with
// oversampling 1 and scaled when drawn.
//
// Without the font file the built-in ImGui font is used and characters it lacks are drawn
// as hollow boxes; one line in the debug log says so.
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontGlyph;

namespace engine {
class DebugLog;
}

namespace backend {

class UiFont {
 public:
  static constexpr float kBaseSize = 40.0f;  // pixels glyphs are rasterised at
  // Overrides the search (an empty value means no CJK font at all).
  static constexpr const char* kFontVariable = "QA_CJK_FONT";

  // The font file: $QA_CJK_FONT when set, else the first known place that exists; empty when
  // there is none.
  static std::string FindCjkFontFile();
  // Every character beyond ASCII in the JSON files under the asset directory.
  static void CollectAssetCharacters(const std::string& assetDir, std::vector<char32_t>& out);

  explicit UiFont(std::string fontFile) : file_(std::move(fontFile)) {}

  // Characters to have glyphs for from the next build on.
  void Want(char32_t c);
  void Want(std::string_view utf8);
  bool NeedsBuild() const { return dirty_; }
  // Builds the font into the current ImGui context's atlas (clearing it first). Returns the
  // problem (font file unreadable) or an empty string.
  std::string Build();

  ImFont* Font() const { return font_; }
  bool HasCjk() const { return cjk_; }
  const std::string& File() const { return file_; }
  std::size_t GlyphCount() const;
  // The glyph of a character, or nullptr when the font has none (the character is then
  // wanted for the next build, once).
  const ImFontGlyph* Glyph(char32_t c);

  // Coverage (0..1) of a text of size pixels centred at the origin, at point (x, y), y up:
  // the sprite painter's placeholder glyphs.
  float TextCoverage(std::string_view utf8, float size, float x, float y) const;

 private:
  std::string file_;
  std::vector<unsigned char> fontData_;  // the file's bytes, read at the first build
  std::vector<char32_t> wanted_;  // sorted, unique
  std::vector<unsigned short> ranges_;  // the atlas keeps a pointer to them while it builds
  ImFont* font_ = nullptr;
  bool cjk_ = false;
  bool dirty_ = true;
};

// The next code point of a UTF-8 text (a broken byte reads as U+FFFD and advances one byte).
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace backend
