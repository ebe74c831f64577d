#pragma once
// Draws the game's interface model over the world with Dear ImGui: images (sprites or plain
// colour, with their fill), texts glyph by glyph at the places the model's text mesh gives,
// buttons showing whether they can be clicked, texts that float in the world at their
// projected places, the floating joystick where a finger holds it, and the immediate-mode
// debug labels. Its own small windows: the pause menu and the stand-in ad card.
//
// One frame: BeginFrame, the Draw calls in drawing order, EndFrame (which renders to the
// current GL framebuffer). The model is read only; clicks reach it through Input.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/window/PauseMenu.h"
#include "platform/backend/window/RenderQueue.h"
#include "platform/backend/window/UiFont.h"
#include "platform/engine/UISystem.h"

struct SDL_Window;
union SDL_Event;
struct ImDrawList;
struct ImVec2;

namespace engine {
class ImmediateGui;
class UIText;
}  // namespace engine

namespace backend {

class SpriteTextures;

// Where the floating joystick is drawn when it has no look of its own (screen pixels, y up).
struct StickView {
  bool shown = false;
  engine::Vector2 centre;
  engine::Vector2 knob;
  float radius = 0.0f;
};

// The stand-in ad network's card as the window shows it.
struct AdOverlay {
  std::string title;  // "Rewarded video" / "Interstitial"
  std::string placement;
  float elapsed = 0.0f;  // seconds
  float length = 0.0f;   // seconds
};

class ImGuiUi {
 public:
  // A world text (outside any canvas) has its canvas size at this depth from the camera and
  // scales with distance like the world does.
  static constexpr float kLabelReferenceDepth = 18.0f;  // metres

  // The size of a world text relative to its canvas size: it follows the world, whose
  // picture grows with the screen's height (the camera's field of view is vertical), so that
  // a pad's name keeps its place above the pad's price in portrait and landscape alike.
  static float WorldLabelScale(int screenHeight, float depth);

  // The context takes over the font's atlas (built already, or built here when it is not).
  ImGuiUi(SDL_Window* window, void* glContext, SpriteTextures& textures, UiFontBuild font);
  ImGuiUi(const ImGuiUi&) = delete;
  ImGuiUi& operator=(const ImGuiUi&) = delete;
  ~ImGuiUi();

  void ProcessEvent(const SDL_Event& event);
  // ImGui's own windows (menu, ad card) hold the pointer.
  bool WantsPointer() const;
  UiFont& Font() { return font_; }
  // A problem with the font (missing or unreadable), once; empty when none.
  std::string TakeFontProblem();

  void BeginFrame();
  void DrawWorldLabels(const RenderQueue& queue, int width, int height);
  void DrawInterface(engine::UISystem& ui, int width, int height);
  void DrawStick(const StickView& stick, int height);
  void DrawDebugLabels(engine::ImmediateGui& gui);
  // The menu's page shown now, in the interface's language; clicks and drags on its rows go
  // to the menu, and what they ask of the window comes back.
  MenuChoice DrawPauseMenu(PauseMenu& menu, int width, int height);
  // True when the player closed the card.
  bool DrawAdCard(const AdOverlay& card, int width, int height);
  void EndFrame();

 private:
  void DrawImage(ImDrawList& list, const engine::UIDrawItem& item, int height);
  void DrawText(ImDrawList& list, const engine::UIText& text, engine::Vector2 pivot,
                engine::Vector2 scale, int height);
  std::size_t DrawMenuTable(const std::vector<MenuRow>& rows, std::size_t first, float text);
  static constexpr float kTableTextScale = 0.75f;  // a table's text against the menu's
  MenuChoice DrawMenuRow(PauseMenu& menu, int index, const MenuRow& row, ImVec2 button);
  void DrawCaption(ImDrawList& list, const std::string& caption, const engine::UIText& text,
                   engine::Vector2 pivot, float scale, int height);

  SpriteTextures* textures_;
  UiFontAtlas atlas_;  // outlives the context that uses it
  UiFont font_;
  std::string fontProblem_;
  std::vector<engine::UIDrawItem> items_;  // reused every frame
};

}  // namespace backend
