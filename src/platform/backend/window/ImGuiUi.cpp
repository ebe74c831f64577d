/*
 * Draws the two-dimensional layer through Dear ImGui: world labels, the game's canvas, the touch
 * stick, debug labels, the pause menu and the ad card. A frame is BeginFrame, then the Draw calls,
 * then EndFrame, which sends the collected shapes to OpenGL. Labels, canvas and the menu's dimming
 * go to the background list, where later calls cover earlier ones; menu and card are windows above
 * it, and stick and debug labels lie in the foreground list above those. Canvas, label and stick
 * positions have y growing upward and are flipped against the screen height.
 */
#include "platform/backend/window/ImGuiUi.h"

#include <epoxy/gl.h>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/window/SpriteTextures.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImmediateGui.h"
#include "platform/engine/Texts.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UIText.h"

namespace backend {

namespace {

constexpr float kTwoPi = 6.28318530718f;

ImU32 Pack(engine::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

ImTextureID TextureId(unsigned texture) {
  // Dear ImGui's OpenGL backend takes the texture's GL name as its pointer-sized id.
  return reinterpret_cast<ImTextureID>(  // NOLINT(performance-no-int-to-ptr)
      static_cast<std::intptr_t>(texture));
}

// A button that cannot be clicked now looks greyed; one held down looks pressed.
engine::Color ButtonTint(const engine::GameObject& go, engine::Color c) {
  const engine::UIButton* button = go.GetComponent<engine::UIButton>();
  if (!button) return c;
  // Greying mixes the colour half and half with its average, then darkens it: pure red (1, 0, 0)
  // has a grey of 0.33 and becomes about (0.37, 0.09, 0.09). An object without a button keeps its
  // colour.
  if (!button->CanClick()) {
    float grey = (c.r + c.g + c.b) / 3.0f;
    return {0.55f * (0.5f * c.r + 0.5f * grey), 0.55f * (0.5f * c.g + 0.5f * grey),
            0.55f * (0.5f * c.b + 0.5f * grey), c.a * 0.85f};
  }
  if (button->Pressed()) return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
  return c;
}

// A point on the rectangle's edge seen from its centre at a turn angle clockwise from up
// (ImGui's y grows downward).
ImVec2 EdgePoint(ImVec2 centre, ImVec2 half, float angle) {
  float dx = std::sin(angle), dy = -std::cos(angle);
  // The ray from the centre stops at whichever side it meets first. With half sizes 50 and 20 at
  // 45 degrees, the side is 70.7 away and the top 28.3, so the point is 20 right and 20 up. A ray
  // almost parallel to a side never meets it, hence the huge distance instead of a division by
  // nearly zero.
  float sx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : FLT_MAX;
  float sy = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : FLT_MAX;
  float s = std::min(sx, sy);
  return {centre.x + dx * s, centre.y + dy * s};
}

// The part of an image a radial fill shows: a fan from the centre, clockwise from the top,
// through the corners it passes, with texture coordinates following the positions.
void AddRadialFill(ImDrawList& list, ImTextureID texture, ImVec2 a, ImVec2 b, ImVec2 uvA,
                   ImVec2 uvB, float fill, ImU32 color) {
  if (fill <= 0.0f) return;
  const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  const ImVec2 half((b.x - a.x) * 0.5f, (b.y - a.y) * 0.5f);
  // Clockwise from up the order is top right, bottom right, bottom left, top left. A square has
  // them at 45, 135, 225 and 315 degrees; half sizes of 50 and 20 put the first at about 68.
  const float corner = std::atan2(half.x, half.y);  // the top-right corner's angle
  const float corners[4] = {corner, kTwoPi * 0.5f - corner, kTwoPi * 0.5f + corner,
                            kTwoPi - corner};
  const float end = std::min(fill, 1.0f) * kTwoPi;
  constexpr int kSteps = 64;
  // Room for the 65 step angles and the 4 corners.
  float angles[kSteps + 6];
  int n = 0;
  int nextCorner = 0;
  for (int i = 0; i <= kSteps; ++i) {
    // The angles stay in rising order, with each corner slipped in before the first step beyond
    // it. Without the corners, a triangle spanning one would cut it off. The last angle is the end
    // of the fill itself, so the edge moves smoothly and not in steps of 1/64 turn.
    float angle = std::min(kTwoPi * static_cast<float>(i) / kSteps, end);
    while (nextCorner < 4 && corners[nextCorner] < angle) angles[n++] = corners[nextCorner++];
    angles[n++] = angle;
    if (angle >= end) break;
  }
  // Maps a screen point to its place in the texture, so a partial fill uncovers the image without
  // stretching it. It also works when v runs the other way, as it does for sprites. The lower
  // bound on the size avoids a division by zero.
  auto uvAt = [&](ImVec2 p) {
    float tx = (p.x - a.x) / std::max(b.x - a.x, 1e-6f);
    float ty = (p.y - a.y) / std::max(b.y - a.y, 1e-6f);
    return ImVec2(uvA.x + (uvB.x - uvA.x) * tx, uvA.y + (uvB.y - uvA.y) * ty);
  };
  list.PushTextureID(texture);
  // Neighbouring angles share a triangle. A quarter fill of a square has 17 step angles and one
  // corner, 18 in all, and so 17 triangles.
  const int triangles = n - 1;
  list.PrimReserve(triangles * 3, triangles * 3);
  for (int i = 0; i < triangles; ++i) {
    ImVec2 p0 = EdgePoint(centre, half, angles[i]);
    ImVec2 p1 = EdgePoint(centre, half, angles[i + 1]);
    // Read after PrimReserve, which may start a new index range, and before the vertices are
    // written, because each PrimWriteVtx moves the current index on.
    auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteVtx(centre, uvAt(centre), color);
    list.PrimWriteVtx(p0, uvAt(p0), color);
    list.PrimWriteVtx(p1, uvAt(p1), color);
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
  }
  list.PopTextureID();
}

}  // namespace

ImGuiUi::ImGuiUi(SDL_Window* window, void* glContext, SpriteTextures& textures, UiFontBuild font)
    : textures_(&textures), atlas_(std::move(font.atlas)), font_(std::move(font.font)) {
  IMGUI_CHECKVERSION();
  // The context uses the atlas passed in and does not own it, so the atlas must outlive the
  // context.
  ImGui::CreateContext(atlas_.get());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the interface is kept between runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 10.0f;
  ImGui::GetStyle().FrameRounding = 8.0f;
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  if (font_.File().empty())
    fontProblem_ =
        "no CJK font found (set QA_CJK_FONT or install fonts-wqy-microhei); "
        "Chinese texts are drawn as boxes";
  // Only the atlas and the font were moved out of the parameter, so its problem text can still be
  // used. A problem reported by a build replaces the message about the missing font file.
  if (font_.NeedsBuild()) font.problem = font_.Build();
  if (!font.problem.empty()) fontProblem_ = font.problem;
  // Lets the sprite textures ask the font how much of a point a glyph covers. The callback holds
  // this object's address, so the destructor has to take it back.
  textures_->SetGlyphCoverage([this](const engine::SpriteShape& glyph, float x, float y) {
    return font_.TextCoverage(glyph.text, glyph.size, x, y);
  });
}

ImGuiUi::~ImGuiUi() {
  // The callback goes first, since it points into this object; then the two backends shut down
  // while the ImGui context they use still exists.
  textures_->SetGlyphCoverage({});
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiUi::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

// True while ImGui claims the mouse, for instance over one of its windows, so the caller can keep
// that input from the game.
bool ImGuiUi::WantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }

// Hands the message over once; later calls return an empty string until a new problem is set.
std::string ImGuiUi::TakeFontProblem() { return std::exchange(fontProblem_, std::string()); }

void ImGuiUi::BeginFrame() {
  // The atlas is locked between NewFrame and Render, so a rebuild has to happen before the frame
  // starts.
  if (font_.NeedsBuild()) {
    // New characters met on screen: rebuild the atlas and its texture before this frame.
    font_.Build();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  // The backends go first: they supply the screen size, time and input that ImGui::NewFrame works
  // with.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiUi::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiUi::DrawWorldLabels(const RenderQueue& queue, int width, int height) {
  if (queue.labels.empty() || !queue.camera.present) return;
  const glm::mat4 viewProjection = queue.camera.projection * queue.camera.view;
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  for (const WorldLabel& label : queue.labels) {
    glm::vec4 clip = viewProjection * glm::vec4(label.position, 1.0f);
    if (clip.w <= 0.3f) continue;  // behind the camera or at its lens
    // Dividing by w gives -1 to 1 across the screen, which is then stretched to pixels with y
    // still growing upward. On a screen 1000 wide, x = 1 at w = 2 gives 0.5 and lands at pixel
    // 750.
    engine::Vector2 pivot{(clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(width),
                          (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(height)};
    const float scale = WorldLabelScale(height, clip.w);
    // A text the player reads in other words (a pad's name) is centred on its place as a
    // caption; the rest (prices) keep their mesh's layout.
    if (std::string shown = label.text->ShownText(); shown != label.text->Text())
      DrawCaption(list, shown, *label.text, pivot, scale, height);
    else
      DrawText(list, *label.text, pivot, {scale, scale}, height);
  }
}

// Text shrinks with distance like the world around it: at twice the reference depth it is half as
// large. It also grows with the screen height, as the canvas reference does. The depth must be
// above zero, which the caller's check on w ensures.
float ImGuiUi::WorldLabelScale(int screenHeight, float depth) {
  return static_cast<float>(screenHeight) / engine::Canvas::kReferenceHeight *
         kLabelReferenceDepth / depth;
}

// A caption in the text's colour and size, its lines centred on the text's place.
void ImGuiUi::DrawCaption(ImDrawList& list, const std::string& caption, const engine::UIText& text,
                          engine::Vector2 pivot, float scale, int height) {
  ImFont* font = font_.Font();
  if (!font) return;
  // Announced even when the caption turns out too small to draw, so that its characters are known
  // to the font early.
  font_.Want(caption);
  const float size = static_cast<float>(text.FontSize()) * scale;
  if (size < 1.0f) return;
  const ImU32 color = Pack(text.GetColor());
  const float lineHeight = size * engine::UIText::kLineHeight;
  const std::size_t lines =
      static_cast<std::size_t>(std::count(caption.begin(), caption.end(), '\n')) + 1;
  // The block of lines is centred on the pivot: three lines of 20 pixels around a pivot 300 up on
  // a 720 high screen start at 720 - 300 - 30 = 390.
  float top = static_cast<float>(height) - pivot.y - lineHeight * static_cast<float>(lines) * 0.5f;
  // The condition allows begin to equal the size, so a caption ending in a line break still gets
  // its last, empty line and agrees with the count above.
  for (std::size_t begin = 0; begin <= caption.size();) {
    std::size_t end = caption.find('\n', begin);
    if (end == std::string::npos) end = caption.size();
    const char* from = caption.data() + begin;
    const char* to = caption.data() + end;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, from, to);
    list.AddText(font, size, {pivot.x - extent.x * 0.5f, top + (lineHeight - extent.y) * 0.5f},
                 color, from, to);
    top += lineHeight;
    begin = end + 1;
  }
}

void ImGuiUi::DrawInterface(engine::UISystem& ui, int /*width*/, int height) {
  // The items are drawn in the order in which they were collected, so later ones cover earlier
  // ones.
  ui.CollectDrawList(items_);
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  for (const engine::UIDrawItem& item : items_) {
    if (item.image) {
      DrawImage(list, item, height);
    } else if (item.text) {
      const engine::Transform& t = item.object->transform();
      engine::Vector3 at = t.Position();
      engine::Vector3 scale = t.LossyScale();
      DrawText(list, *item.text, {at.x, at.y}, {scale.x, scale.y}, height);
    }
  }
}

void ImGuiUi::DrawImage(ImDrawList& list, const engine::UIDrawItem& item, int height) {
  const engine::UIImage& image = *item.image;
  const engine::Rect& r = item.screenRect;
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const float h = static_cast<float>(height);
  // ImGui wants the top left and bottom right corners: on a 720 high screen a rect at y 100 with
  // height 50 runs from 570 down to 620.
  ImVec2 a(r.x, h - r.YMax()), b(r.XMax(), h - r.y);
  ImU32 color = Pack(ButtonTint(*item.object, image.color));
  // An image without a sprite uses the white pixel of the font atlas, so the same drawing code
  // gives a plain rectangle in its colour.
  const engine::Sprite* sprite = image.GetSprite();
  ImTextureID texture =
      sprite ? TextureId(textures_->TextureOf(*sprite)) : ImGui::GetIO().Fonts->TexID;
  // Sprite rows run bottom up; ImGui's v grows downward.
  ImVec2 uvA = sprite ? ImVec2(0, 1) : ImGui::GetIO().Fonts->TexUvWhitePixel;
  ImVec2 uvB = sprite ? ImVec2(1, 0) : ImGui::GetIO().Fonts->TexUvWhitePixel;
  float fill = image.FillAmount();
  switch (image.fillMethod) {
    case engine::FillMethod::None: list.AddImage(texture, a, b, uvA, uvB, color); break;
    case engine::FillMethod::Horizontal: {
      if (fill <= 0.0f) break;
      ImVec2 end(a.x + (b.x - a.x) * fill, b.y);
      // The texture is cut at the same share as the rectangle, so the image is cropped at the
      // right and not squeezed.
      ImVec2 uvEnd(uvA.x + (uvB.x - uvA.x) * fill, uvB.y);
      list.AddImage(texture, a, end, uvA, uvEnd, color);
      break;
    }
    case engine::FillMethod::Radial:
      AddRadialFill(list, texture, a, b, uvA, uvB, fill, color);
      break;
  }
}

// Glyphs go where the text's mesh puts its characters (canvas units from the pivot, y up),
// each centred in its cell: the layout stays the model's, whatever the font's own widths.
void ImGuiUi::DrawText(ImDrawList& list, const engine::UIText& text, engine::Vector2 pivot,
                       engine::Vector2 scale, int height) {
  ImFont* font = font_.Font();
  if (!font) return;
  const engine::TextMesh& mesh = text.Mesh();
  const float h = static_cast<float>(height);
  for (std::size_t k = 0; k < mesh.CharacterCount(); ++k) {
    char32_t c = mesh.Character(k);
    if (c == U' ' || c == U'\t') continue;
    engine::Rect box = mesh.CharacterBox(k);
    float left = pivot.x + box.x * scale.x;
    // The cell's upper edge is its largest y in canvas units, which becomes its smallest y after
    // the flip.
    float top = h - (pivot.y + box.YMax() * scale.y);
    float cellWidth = box.width * scale.x;
    float size = box.height * scale.y;
    if (size < 1.0f) continue;
    // Each character has four vertices in the mesh, so vertex 4 * k is the first of character k;
    // its colour is used for the whole glyph.
    ImU32 color = Pack(mesh.QuadVertex(4 * k).color);
    const ImFontGlyph* glyph = font_.Glyph(c);
    if (!glyph) {
      // No glyph for it: a hollow box in its cell, never a wrong character.
      float inset = size * 0.12f;
      list.AddRect({left + inset, top + inset}, {left + cellWidth - inset, top + size - inset},
                   color, 0.0f, 0, std::max(1.0f, size * 0.06f));
      continue;
    }
    // AdvanceX is measured at the font's own size. An advance of 16 at size 32 drawn at 24 becomes
    // 12, so in a cell 20 wide the glyph starts 4 pixels in.
    float advance = glyph->AdvanceX * size / font->FontSize;
    font->RenderChar(&list, size, {left + (cellWidth - advance) * 0.5f, top}, color,
                     static_cast<ImWchar>(c));
  }
}

void ImGuiUi::DrawStick(const StickView& stick, int height) {
  if (!stick.shown || stick.radius <= 0.0f) return;
  const float h = static_cast<float>(height);
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  ImVec2 centre(stick.centre.x, h - stick.centre.y);
  ImVec2 knob(stick.knob.x, h - stick.knob.y);
  list.AddCircleFilled(centre, stick.radius, IM_COL32(20, 20, 24, 70), 48);
  list.AddCircle(centre, stick.radius, IM_COL32(255, 255, 255, 150), 48, 3.0f);
  // Drawn last so that the knob lies over the base and its ring; its size follows the stick's
  // radius.
  list.AddCircleFilled(knob, stick.radius * 0.42f, IM_COL32(255, 255, 255, 190), 32);
}

void ImGuiUi::DrawDebugLabels(engine::ImmediateGui& gui) {
  // Runs before the early return, so the gui's pass takes place even when there is no font to draw
  // its labels with.
  gui.Run();
  ImFont* font = font_.Font();
  if (!font || gui.LabelCount() == 0) return;
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  for (std::size_t i = 0; i < gui.LabelCount(); ++i) {
    const engine::ImmediateGui::Label& label = gui.Labels()[i];
    font_.Want(label.text);
    const char* begin = label.text.data();
    const char* end = begin + label.text.size();
    float size = static_cast<float>(std::max(label.fontSize, 1));
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    int horizontal = engine::HorizontalPart(label.alignment);
    int vertical = engine::VerticalPart(label.alignment);
    // Each alignment part counts halves of the spare room. For a text 80 wide in a rect of 200,
    // part 0 starts at 0, part 1 at 60 and part 2 at 120. These rects are used with y growing
    // downward, so nothing is flipped.
    ImVec2 at(label.rect.x + (label.rect.width - extent.x) * 0.5f * static_cast<float>(horizontal),
              label.rect.y + (label.rect.height - extent.y) * 0.5f * static_cast<float>(vertical));
    list.AddText(font, size, at, Pack(label.color), begin, end);
  }
}

MenuChoice ImGuiUi::DrawPauseMenu(PauseMenu& menu, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {w, h}, IM_COL32(0, 0, 0, 110));
  // The text size follows the shorter side, so it suits portrait and landscape alike: 1080 gives
  // 48.6 pixels, while 360 would give 16.2 and is raised to 18.
  const float text = std::max(18.0f, std::min(w, h) * 0.045f);
  ImGui::SetNextWindowPos({w * 0.5f, h * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
  // The title changes with the page and the language; the window stays one ("###").
  const std::string title = engine::Texts::Shown(menu.TitleKey()) + "###PauseMenu";
  font_.Want(title);
  ImGui::Begin(title.c_str(), nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  // The window scale is relative to the font's base size, so this makes the text the wanted number
  // of pixels high.
  ImGui::SetWindowFontScale(text / UiFont::kBaseSize);
  const ImVec2 button(text * 11.0f, text * 1.8f);
  // Rows are copied: a click may make the page's rows afresh.
  const std::vector<MenuRow> rows = menu.Rows();
  MenuChoice choice = MenuChoice::None;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].cells.empty()) {
      // The table takes the whole run of rows with cells, and the loop's own step makes up for the
      // minus one: a run of rows 2 to 4 returns 5, i becomes 4, and the loop goes on at 5.
      i = DrawMenuTable(rows, i, text) - 1;
      continue;
    }
    const MenuChoice asked = DrawMenuRow(menu, static_cast<int>(i), rows[i], button);
    if (asked != MenuChoice::None) choice = asked;
  }
  // ImGui needs an End for each Begin, whatever Begin returned.
  ImGui::End();
  return choice;
}

// The run of table rows from `first` as one table: labels on the left, the cells in columns
// lined up on their right edge, as in a ledger. Its text is smaller than the menu's, so that
// four columns fit a portrait phone screen. Returns the row after the run.
std::size_t ImGuiUi::DrawMenuTable(const std::vector<MenuRow>& rows, std::size_t first,
                                   float text) {
  std::size_t end = first;
  // The widest row sets the number of columns, and a row with fewer cells leaves its last ones
  // empty.
  std::size_t columns = 0;
  for (; end < rows.size() && !rows[end].cells.empty(); ++end)
    columns = std::max(columns, rows[end].cells.size());
  ImGui::SetWindowFontScale(kTableTextScale * text / UiFont::kBaseSize);
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {text * 0.4f, text * 0.1f});
  if (ImGui::BeginTable("##table", static_cast<int>(columns) + 1,
                        ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH |
                            ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_PadOuterX)) {
    for (std::size_t r = first; r < end; ++r) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      const std::string label = engine::Texts::Shown(rows[r].label);
      font_.Want(label);
      ImGui::TextUnformatted(label.c_str());
      for (const std::string& cell : rows[r].cells) {
        ImGui::TableNextColumn();
        const std::string shown = engine::Texts::Shown(cell);
        font_.Want(shown);
        const float room = ImGui::GetContentRegionAvail().x;
        const float used = ImGui::CalcTextSize(shown.c_str()).x;
        // Moves the cursor by the space left over, so the text ends at the column's right edge; a
        // text wider than the column starts at the left as usual.
        if (room > used) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + room - used);
        ImGui::TextUnformatted(shown.c_str());
      }
    }
    // EndTable may only be called when BeginTable returned true, while the style and scale below
    // are restored in either case.
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
  ImGui::SetWindowFontScale(text / UiFont::kBaseSize);
  ImGui::Spacing();
  return end;
}

// One row: the chosen one (keys work it) is outlined.
MenuChoice ImGuiUi::DrawMenuRow(PauseMenu& menu, int index, const MenuRow& row, ImVec2 button) {
  using engine::Texts;
  // Makes the widget ids unique per row, so rows with the same label, or sliders that share the id
  // "##value", do not react together.
  ImGui::PushID(index);
  std::string label = Texts::Shown(row.label);
  if (row.kind == MenuRow::Kind::Toggle)
    label += ": " + Texts::Shown(row.on ? "settings.on" : "settings.off");
  if (row.kind == MenuRow::Kind::Choice && !row.options.empty())
    label += ": " + Texts::Shown(row.options[static_cast<std::size_t>(row.choice)]);
  font_.Want(label);
  MenuChoice choice = MenuChoice::None;
  switch (row.kind) {
    case MenuRow::Kind::Info:
      font_.Want(row.info);
      ImGui::Text("%s  %s", label.c_str(), row.info.c_str());
      break;
    case MenuRow::Kind::Slider: {
      ImGui::TextUnformatted(label.c_str());
      // Rounded and not cut, so 0.746 shows as 75. The value is written back only when the slider
      // is moved, so showing it does not change it.
      int percent = static_cast<int>(std::lround(row.value * 100.0f));
      ImGui::SetNextItemWidth(button.x);
      if (ImGui::SliderInt("##value", &percent, 0, 100, "%d%%"))
        menu.SetValue(index, static_cast<float>(percent) / 100.0f);
      break;
    }
    default:
      // The remaining kinds of row are buttons; the menu itself decides what a click on this row
      // does and which choice, if any, goes back to the caller.
      if (ImGui::Button(label.c_str(), button)) choice = menu.Activate(index);
      break;
  }
  // The item rectangle is that of the last widget drawn, the slider or the button. Info rows get
  // no outline.
  if (index == menu.Selected() && row.kind != MenuRow::Kind::Info)
    ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                        IM_COL32(255, 212, 0, 255), 8.0f, 0, 3.0f);
  ImGui::PopID();
  return choice;
}

bool ImGuiUi::DrawAdCard(const AdOverlay& card, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float text = std::max(18.0f, std::min(w, h) * 0.045f);
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({w, h});
  ImGui::SetNextWindowBgAlpha(0.92f);
  ImGui::Begin(
      "Advertisement", nullptr,
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  ImGui::SetWindowFontScale(text / UiFont::kBaseSize);
  ImGui::SetCursorPos({w * 0.1f, h * 0.35f});
  const std::string title = engine::Texts::Shown(card.title);
  font_.Want(title);
  ImGui::TextUnformatted(title.c_str());
  ImGui::SetCursorPosX(w * 0.1f);
  ImGui::TextDisabled("%s", card.placement.c_str());
  ImGui::SetCursorPosX(w * 0.1f);
  // A card with no length counts as finished and also avoids the division; 2 seconds into a card
  // of 5 gives 0.4.
  float progress = card.length > 0.0f ? std::clamp(card.elapsed / card.length, 0.0f, 1.0f) : 1.0f;
  ImGui::ProgressBar(progress, {w * 0.8f, text * 1.2f}, "");
  ImGui::SetCursorPosX(w * 0.1f);
  // Rounded up, so with 2.2 seconds left it reads 3 and reaches 0 only at the end; it stays at 0
  // after that.
  ImGui::Text("%.0f s", std::max(0.0f, std::ceil(card.length - card.elapsed)));
  ImGui::SetCursorPosX(w * 0.1f);
  const std::string close = engine::Texts::Shown("ad.close");
  font_.Want(close);
  // True only in the frame of the click, and whatever the progress is: what closing early means is
  // up to the caller.
  bool closed = ImGui::Button(close.c_str(), {text * 6.0f, text * 1.8f});
  ImGui::End();
  return closed;
}

}  // namespace backend
