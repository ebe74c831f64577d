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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;
struct ImFontGlyph;

namespace engine {
class DebugLog;
}

namespace backend {

// An atlas of its own, not yet handed to an ImGui context.
struct UiFontAtlasDeleter {
  void operator()(ImFontAtlas* atlas) const;
};
using UiFontAtlas = std::unique_ptr<ImFontAtlas, UiFontAtlasDeleter>;

struct UiFontBuild;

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

  // The game's font (FindCjkFontFile) with the asset texts' characters, built into an atlas of
  // its own. It needs no ImGui context, so it can run on a start-up thread while no ImGui
  // call runs anywhere else.
  static UiFontBuild BuildForAssets(const std::string& assetDir);

  // Characters to have glyphs for from the next build on.
  void Want(char32_t c);
  void Want(std::string_view utf8);
  bool NeedsBuild() const { return dirty_; }
  // Builds the font into the current ImGui context's atlas, or the given one (clearing it
  // first). Returns the problem (font file unreadable) or an empty string.
  std::string Build();
  std::string Build(ImFontAtlas& atlas);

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
  std::vector<char32_t> wanted_;         // sorted, unique
  std::vector<unsigned short> ranges_;   // the atlas keeps a pointer to them while it builds
  ImFont* font_ = nullptr;
  bool cjk_ = false;
  bool dirty_ = true;
};

struct UiFontBuild {
  UiFont font;
  UiFontAtlas atlas;          // the font's glyphs; becomes the ImGui context's atlas
  std::string problem;        // what Build said
  double milliseconds = 0.0;  // wall time of the whole build
};

// The next code point of a UTF-8 text (a broken byte reads as U+FFFD and advances one byte).
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace backend
