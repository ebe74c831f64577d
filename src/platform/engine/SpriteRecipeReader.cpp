/*
 * Turns parsed JSON into sprite recipes and gathers readable messages instead of stopping at the
 * first problem. ReadAtlas walks the sprite list and hands each named entry to ReadRecipe, which
 * settles the canvas size before ReadShape uses it for defaults. Success is judged by whether the
 * error list grew during the call, so messages from earlier calls don't matter. Unknown keys only
 * add warnings and never reject a recipe. The current sprite name is shared state that prefixes
 * messages, so it must be set before Error or Unknown is called.
 */
#include "platform/engine/SpriteRecipeReader.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SpriteAtlas.h"

namespace engine {

namespace {

// Int and Float get the same wording because the reader accepts either where it wants a number.
std::string Found(const JsonValue& v) {
  switch (v.GetType()) {
    case JsonValue::Type::String: return "text";
    case JsonValue::Type::Int:
    case JsonValue::Type::Float: return "a number";
    default: return JsonValue::TypeName(v.GetType());
  }
}

// Builds the location shown in messages: "shapes[0]" and "radius" give "shapes[0].radius", while
// an empty path, meaning the recipe itself, gives just the key.
std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Matching is exact and case-sensitive; out is left alone when nothing matches.
bool ShapeKindOf(const std::string& text, SpriteShapeKind& out) {
  static constexpr std::pair<std::string_view, SpriteShapeKind> kKinds[] = {
      {"rect", SpriteShapeKind::Rect},
      {"circle", SpriteShapeKind::Circle},
      {"ring", SpriteShapeKind::Ring},
      {"glyph", SpriteShapeKind::Glyph}};
  for (auto [name, kind] : kKinds)
    if (text == name) {
      out = kind;
      return true;
    }
  return false;
}

}  // namespace

void SpriteRecipeReader::Error(const std::string& path, const std::string& message) {
  errors_.push_back("sprite \"" + sprite_ + "\": " + (path.empty() ? "" : path + ": ") + message);
}

// Callers check that the value is an object first. The list of known keys must be kept in step
// with the keys they read, or a valid field would draw a warning.
void SpriteRecipeReader::Unknown(const JsonValue& object, const std::string& path,
                                 std::initializer_list<std::string_view> known) {
  for (const auto& [key, _] : object.AsObject())
    if (std::find(known.begin(), known.end(), key) == known.end())
      warnings_.push_back("sprite \"" + sprite_ + "\": " + Join(path, key) + ": not understood");
}

// True means "no problem", which includes a missing key. On a negative value out has already been
// overwritten, so callers must not use it after false.
bool SpriteRecipeReader::Number(const JsonValue& object, std::string_view key,
                                const std::string& path, float& out) {
  const JsonValue* v = object.Find(key);
  if (!v) return true;  // keeps the default
  if (!v->IsNumber()) {
    Error(Join(path, key), "expected a number, found " + Found(*v));
    return false;
  }
  out = static_cast<float>(v->AsDouble());
  if (out < 0.0f) {
    Error(Join(path, key), "must not be negative");
    return false;
  }
  return true;
}

// The list must have exactly count entries, and out must have room for them. A bad entry stops the
// loop with the earlier ones already written: [5, "x"] changes out[0] and then fails. Negative
// values are accepted here, unlike in Number.
bool SpriteRecipeReader::Numbers(const JsonValue& object, std::string_view key,
                                 const std::string& path, std::size_t count, float* out) {
  const JsonValue* v = object.Find(key);
  if (!v) return true;
  bool ok = v->IsArray() && v->AsArray().size() == count;
  for (std::size_t i = 0; ok && i < count; ++i) {
    ok = v->AsArray()[i].IsNumber();
    if (ok) out[i] = static_cast<float>(v->AsArray()[i].AsDouble());
  }
  if (!ok) Error(Join(path, key), "expected a list of " + std::to_string(count) + " numbers");
  return ok;
}

bool SpriteRecipeReader::ColorOf(const JsonValue& object, const std::string& path, Color& out) {
  const JsonValue* v = object.Find("color");
  if (!v) return true;
  if (v->IsString()) {
    if (auto c = Color::ParseHtml(v->AsString())) {
      out = *c;
      return true;
    }
    Error(Join(path, "color"), "\"" + v->AsString() + "\" is not a colour");
    return false;
  }
  // Starting from ones makes a three-part colour opaque: [1, 0, 0] becomes (1, 0, 0, 1). The local
  // array also keeps out unchanged if a later entry is wrong.
  float n[4] = {1, 1, 1, 1};
  bool ok = v->IsArray() && (v->AsArray().size() == 3 || v->AsArray().size() == 4);
  for (std::size_t i = 0; ok && i < v->AsArray().size(); ++i) {
    ok = v->AsArray()[i].IsNumber();
    if (ok) n[i] = static_cast<float>(v->AsArray()[i].AsDouble());
  }
  if (!ok) {
    Error(Join(path, "color"), "expected a colour (\"#RRGGBB\" or [r, g, b, a])");
    return false;
  }
  out = {n[0], n[1], n[2], n[3]};
  return true;
}

bool SpriteRecipeReader::ReadShape(const JsonValue& source, const std::string& path,
                                   const SpriteRecipe& recipe, SpriteShape& shape) {
  if (!source.IsObject()) {
    Error(path, "expected an object, found " + Found(source));
    return false;
  }
  const JsonValue* kind = source.Find("shape");
  if (!kind || !kind->IsString()) {
    Error(Join(path, "shape"), "expected \"rect\", \"circle\", \"ring\" or \"glyph\"");
    return false;
  }
  if (!ShapeKindOf(kind->AsString(), shape.kind)) {
    Error(Join(path, "shape"), "unknown shape \"" + kind->AsString() + "\"");
    return false;
  }
  float w = static_cast<float>(recipe.width);
  float h = static_cast<float>(recipe.height);
  // Defaults follow the canvas: a 64 by 32 recipe gives the area 0, 0, 64, 32 and the centre 32,
  // 16.
  float area[4] = {0, 0, w, h};
  float center[2] = {w * 0.5f, h * 0.5f};
  bool ok = ColorOf(source, path, shape.color);
  // The call stands before "&& ok" so that it runs even after a failure; the other way round,
  // short-circuiting would hide later errors in the same shape.
  ok = Numbers(source, "rect", path, 4, area) && ok;
  ok = Numbers(source, "center", path, 2, center) && ok;
  ok = Number(source, "cornerRadius", path, shape.cornerRadius) && ok;
  ok = Number(source, "radius", path, shape.radius) && ok;
  ok = Number(source, "thickness", path, shape.thickness) && ok;
  ok = Number(source, "size", path, shape.size) && ok;
  shape.area = {area[0], area[1], area[2], area[3]};
  shape.center = {center[0], center[1]};
  if (const JsonValue* text = source.Find("text")) {
    if (text->IsString()) {
      shape.text = text->AsString();
    } else {
      Error(Join(path, "text"), "expected text, found " + Found(*text));
      ok = false;
    }
  }
  // Checked only while all is well, so a text of the wrong type isn't also reported as missing.
  if (ok && shape.kind == SpriteShapeKind::Glyph && shape.text.empty()) {
    Error(Join(path, "text"), "a glyph needs its text");
    ok = false;
  }
  Unknown(
      source, path,
      {"shape", "color", "rect", "center", "cornerRadius", "radius", "thickness", "size", "text"});
  return ok;
}

std::optional<SpriteRecipe> SpriteRecipeReader::ReadRecipe(std::string_view spriteName,
                                                           const JsonValue& source) {
  sprite_ = std::string(spriteName);
  std::size_t errorsBefore = errors_.size();
  SpriteRecipe recipe;
  if (!source.IsObject()) {
    Error("", "expected an object, found " + Found(source));
    return std::nullopt;
  }
  // Starts from the recipe's own defaults, so a source without a size passes the checks below as
  // 64 by 64.
  float size[2] = {static_cast<float>(recipe.width), static_cast<float>(recipe.height)};
  if (Numbers(source, "size", "", 2, size)) {
    // Comparing with the floor rejects fractions such as 48.5. After this error reading goes on,
    // so that problems in the shapes are reported in the same pass.
    if (size[0] < 1 || size[1] < 1 || size[0] != std::floor(size[0]) ||
        size[1] != std::floor(size[1]) || size[0] > 4096 || size[1] > 4096)
      Error("size", "expected two whole numbers from 1 to 4096");
    recipe.width = static_cast<int>(size[0]);
    recipe.height = static_cast<int>(size[1]);
  }
  if (const JsonValue* shapes = source.Find("shapes")) {
    if (!shapes->IsArray()) {
      Error("shapes", "expected a list, found " + Found(*shapes));
    } else {
      for (std::size_t i = 0; i < shapes->AsArray().size(); ++i) {
        SpriteShape shape;
        if (ReadShape(shapes->AsArray()[i], "shapes[" + std::to_string(i) + "]", recipe, shape))
          recipe.shapes.push_back(std::move(shape));
      }
    }
  }
  // "name" is listed because ReadAtlas passes the whole entry, whose name it has already read.
  Unknown(source, "", {"name", "size", "shapes"});
  // One bad shape rejects the whole recipe, so a sprite is never returned with parts missing.
  if (errors_.size() != errorsBefore) return std::nullopt;
  return recipe;
}

// Returns false if any entry failed, yet the good sprites have been added by then, so false
// doesn't mean the atlas is unchanged.
bool SpriteRecipeReader::ReadAtlas(const JsonValue& source, SpriteAtlas& atlas) {
  sprite_.clear();
  std::size_t errorsBefore = errors_.size();
  const JsonValue* sprites = source.IsObject() ? source.Find("sprites") : nullptr;
  if (!sprites || !sprites->IsArray()) {
    errors_.push_back("sprites: expected a list of sprites");
    return false;
  }
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < sprites->AsArray().size(); ++i) {
    const JsonValue& entry = sprites->AsArray()[i];
    const JsonValue* name = entry.IsObject() ? entry.Find("name") : nullptr;
    if (!name || !name->IsString() || name->AsString().empty()) {
      // Written straight to the list because there is no name for Error to put in front; the index
      // locates the entry instead.
      errors_.push_back("sprites[" + std::to_string(i) + "].name: expected the sprite's name");
      continue;
    }
    // Covers this call only, so a sprite already in the atlas can still be replaced by a later
    // source.
    if (std::find(seen.begin(), seen.end(), name->AsString()) != seen.end()) {
      // Error reads the current name, which at this point still belongs to an earlier entry.
      sprite_ = name->AsString();
      Error("name", "a second sprite of this name");
      continue;
    }
    // Recorded before the recipe is read, so a repeat is refused even when the first entry turns
    // out to be invalid.
    seen.push_back(name->AsString());
    if (auto recipe = ReadRecipe(name->AsString(), entry))
      atlas.Add(name->AsString(), std::move(*recipe));
  }
  return errors_.size() == errorsBefore;
}

}  // namespace engine
