/*
 * Finds a font file with Chinese characters, builds an ImGui atlas holding just the characters
 * asked for, and falls back to ImGui's own font when that fails. Want collects characters in
 * wanted_ and marks the font dirty; Build turns them into glyphs and clears the mark. Glyph adds
 * characters it misses, so they appear after a later rebuild. TextCoverage reads the finished
 * atlas pixels, which lets text be painted into sprites.
 */
#include "platform/backend/window/UiFont.h"

#include <imgui.h>
#include <stb_truetype.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace backend {

namespace {

// Where Debian and other distributions put WenQuanYi Micro Hei.
constexpr const char* kKnownPlaces[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
    "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
    "/usr/local/share/fonts/wqy-microhei.ttc",
};

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether face 0 of the file is a font stb can read (ImGui stops the program on one it cannot).
bool ReadableFont(const std::vector<unsigned char>& bytes) {
  // stb_truetype is given no length, so a short buffer or an offset past the end has to be turned
  // away here.
  if (bytes.size() < 12) return false;
  int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || static_cast<std::size_t>(offset) >= bytes.size()) return false;
  stbtt_fontinfo info;
  return stbtt_InitFont(&info, bytes.data(), offset) != 0;
}

}  // namespace

// Decodes the UTF-8 character at i and moves i past it; i must be below s.size(). Bad input gives
// U+FFFD and moves on by one byte, so a loop over the text always ends.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  // The lead byte's top bits tell how many bytes follow, 0 to 3; -1 marks a byte that cannot start
  // a character.
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return extra == 0 ? b : U'\uFFFD';
  }
  // Keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29 =
  // 0xE9.
  char32_t c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Skips the lead byte alone, so the byte that broke the sequence is decoded in its own
      // right: E4 41 42 gives U+FFFD, then A, then B.
      ++i;
      return U'\uFFFD';
    }
    c = (c << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

std::string UiFont::FindCjkFontFile() {
  // A set variable decides alone: when it names no file the result is empty and the known places
  // are not tried.
  if (const char* chosen = std::getenv(kFontVariable)) return IsFile(chosen) ? chosen : "";
  for (const char* place : kKnownPlaces)
    if (IsFile(place)) return place;
  return "";
}

void UiFont::CollectAssetCharacters(const std::string& assetDir, std::vector<char32_t>& out) {
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(assetDir, ec), end;
  // A missing directory or a failed step sets ec and ends the walk; characters found so far are
  // kept.
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < text.size();) {
      char32_t c = NextCodePoint(text, i);
      // ASCII is left out because Build adds ImGui's default ranges anyway. Repeats are fine here,
      // since Want drops them.
      if (c >= 0x80 && c != U'\uFFFD') out.push_back(c);
    }
  }
}

void UiFont::Want(char32_t c) {
  if (c > 0xFFFF) return;  // the atlas holds the basic plane only
  // wanted_ stays sorted and free of duplicates, which makes the search valid and marks the font
  // dirty only for a new character.
  auto at = std::lower_bound(wanted_.begin(), wanted_.end(), c);
  if (at != wanted_.end() && *at == c) return;
  wanted_.insert(at, c);
  dirty_ = true;
}

void UiFont::Want(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    if (c >= 0x80) Want(c);
  }
}

// Pairs with the IM_NEW in BuildForAssets, so ImGui's allocator frees what it allocated.
void UiFontAtlasDeleter::operator()(ImFontAtlas* atlas) const { IM_DELETE(atlas); }

// Builds into an atlas of its own instead of the one in ImGui::GetIO(). The characters are wanted
// before Build, so the first atlas already has them. The time covers the font search, the asset
// scan and the build.
UiFontBuild UiFont::BuildForAssets(const std::string& assetDir) {
  const auto start = std::chrono::steady_clock::now();
  UiFontBuild built{UiFont(FindCjkFontFile()), UiFontAtlas(IM_NEW(ImFontAtlas)()), {}, 0.0};
  std::vector<char32_t> characters;
  CollectAssetCharacters(assetDir, characters);
  for (char32_t c : characters) built.font.Want(c);
  built.problem = built.font.Build(*built.atlas);
  built.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return built;
}

std::string UiFont::Build() { return Build(*ImGui::GetIO().Fonts); }

// Rebuilds from nothing, so glyph pointers from an earlier build must not be kept. Returns an
// empty string unless a font file was named and could not be used.
std::string UiFont::Build(ImFontAtlas& atlas) {
  dirty_ = false;
  atlas.Clear();
  std::string problem;
  font_ = nullptr;
  cjk_ = false;
  if (!file_.empty() && fontData_.empty()) {
    fontData_ = ReadBytes(file_);
    // Emptying the data sends this build to the fallback font, and the next one reads the file
    // again.
    if (!ReadableFont(fontData_)) fontData_.clear();
  }
  if (!fontData_.empty()) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas.GetGlyphRangesDefault());
    for (char32_t c : wanted_) builder.AddChar(static_cast<ImWchar>(c));
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    // ImGui keeps the pointer to the ranges until the atlas is built, so they are copied from the
    // local vector into a member.
    ranges_.assign(ranges.begin(), ranges.end());
    ImFontConfig config;
    config.OversampleH = 1;  // CJK at the default oversampling costs ten times the memory
    config.OversampleV = 1;
    config.PixelSnapH = true;
    config.FontNo = 0;
    config.FontDataOwnedByAtlas = false;  // read once, kept here for every rebuild
    font_ =
        atlas.AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), kBaseSize,
                                   &config, reinterpret_cast<const ImWchar*>(ranges_.data()));
    if (font_ && atlas.Build()) {
      cjk_ = true;
      return "";
    }
    // Drops the font that was added but failed to build, before the fallback goes in.
    atlas.Clear();
  }
  if (!file_.empty() && !cjk_)
    problem = "the font " + file_ + " cannot be read; Chinese texts are drawn as boxes";
  ImFontConfig config;
  config.SizePixels = kBaseSize;
  font_ = atlas.AddFontDefault(&config);
  atlas.Build();
  return problem;
}

std::size_t UiFont::GlyphCount() const {
  return font_ ? static_cast<std::size_t>(font_->Glyphs.Size) : 0;
}

const ImFontGlyph* UiFont::Glyph(char32_t c) {
  if (!font_) return nullptr;
  const ImFontGlyph* g =
      c <= 0xFFFF ? font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) : nullptr;
  // Only the loaded font file can gain glyphs from a rebuild, so nothing is wanted while the
  // fallback is in use.
  if (!g && cjk_) Want(c);  // a no-op after the first time: the rebuild keeps it wanted
  return g;
}

// Takes a point relative to the text's centre, y up, and returns the atlas alpha there, 0 to 1. It
// reads the current ImGui context's atlas, which must be the one font_ was built in.
float UiFont::TextCoverage(std::string_view utf8, float size, float x, float y) const {
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  if (!font_ || !atlas.TexPixelsAlpha8 || size <= 0.0f) return 0.0f;
  const float scale = size / font_->FontSize;
  float width = 0.0f;
  // The first pass measures the whole line, because the text is centred on x = 0.
  for (std::size_t i = 0; i < utf8.size();)
    width += font_->GetCharAdvance(static_cast<ImWchar>(NextCodePoint(utf8, i))) * scale;
  // Into the font's own units: from the line's top-left corner, y down.
  float gx = (x + width * 0.5f) / scale;
  // The top of the line, y = size / 2, becomes 0 and the bottom, y = -size / 2, becomes the font's
  // own size.
  float gy = (size * 0.5f - y) / scale;
  float pen = 0.0f;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    const ImFontGlyph* g =
        c <= 0xFFFF ? font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) : nullptr;
    // The half-open test also guarantees that the glyph box has width and height, so the divisions
    // below never meet zero.
    if (g && gx >= pen + g->X0 && gx < pen + g->X1 && gy >= g->Y0 && gy < g->Y1) {
      float u = g->U0 + (g->U1 - g->U0) * (gx - pen - g->X0) / (g->X1 - g->X0);
      float v = g->V0 + (g->V1 - g->V0) * (gy - g->Y0) / (g->Y1 - g->Y0);
      // Takes the single texel under the point, without filtering; the clamp keeps rounding at the
      // far edge inside the atlas.
      int px = std::clamp(static_cast<int>(u * static_cast<float>(atlas.TexWidth)), 0,
                          atlas.TexWidth - 1);
      int py = std::clamp(static_cast<int>(v * static_cast<float>(atlas.TexHeight)), 0,
                          atlas.TexHeight - 1);
      return atlas.TexPixelsAlpha8[py * atlas.TexWidth + px] / 255.0f;
    }
    // A missing glyph paints nothing but still takes the fallback width, so the characters after
    // it keep their places.
    pen += g ? g->AdvanceX : font_->FallbackAdvanceX;
  }
  return 0.0f;
}

}  // namespace backend
