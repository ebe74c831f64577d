#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "platform/engine/ImmediateGui.h"
#include "platform/engine/UISystem.h"
#include "platform/engine/UIText.h"

namespace {

using engine::TextAnchor;
using engine::TextMesh;
using engine::UIText;
using engine::UIVertex;

// Letter spacing the way the game's effect does it: every vertex of character k >= 1 moves
// right by spacing * k, read from the triangle stream and written back to the quads.
class Spacing : public engine::Component, public engine::UIMeshModifier {
 public:
  explicit Spacing(float s) : spacing(s) {}
  void ModifyMesh(TextMesh& mesh) override {
    mesh.GetTriangleStream(stream);
    // Six vertices or fewer mean at most one character, and the first character never moves.
    if (stream.size() < 7) return;
    // Starts at the first vertex of character 1. With a spacing of 2, vertices 6 to 11 move by 2
    // and vertices 12 to 17 by 4.
    for (std::size_t i = 6; i < stream.size(); ++i) {
      const std::size_t glyph = i / 6;  // six vertices a character
      stream[i].position.x += spacing * static_cast<float>(glyph);
    }
    // The stream holds a quad's corners in the order 0, 1, 2, 2, 3, 0. Corner 3 is therefore at
    // offset 4, and offsets 3 and 5 are repeats that need no writing back.
    for (std::size_t k = 0; k < stream.size() / 6; ++k) {
      mesh.SetQuadVertex(4 * k, stream[6 * k]);
      mesh.SetQuadVertex(4 * k + 1, stream[6 * k + 1]);
      mesh.SetQuadVertex(4 * k + 2, stream[6 * k + 2]);
      mesh.SetQuadVertex(4 * k + 3, stream[6 * k + 4]);
    }
  }
  float spacing;
  // Filled anew from the mesh on each call; as a member, its memory can be used again.
  std::vector<UIVertex> stream;
};

class UIModelText : public ui_test::UITestScene {
 protected:
  // The rectangle is centred on its pivot, so in its own units the default one runs from -200 to
  // 200 across and from -50 to 50 upwards.
  UIText& AddText(const std::string& content, engine::Vector2 size = {400, 100}) {
    engine::UIRect& rect = AddRect("Text", nullptr, {0.5f, 0.5f}, {0, 0}, size);
    UIText& text = rect.gameObject().AddComponent<UIText>();
    text.SetFontSize(20);
    text.SetText(content);
    return text;
  }
};

TEST_F(UIModelText, TheTriangleStreamHasSixVerticesPerCharacterInQuadOrder) {
  UIText& text = AddText("ab\ncd");
  const TextMesh& mesh = text.Mesh();
  ASSERT_EQ(mesh.CharacterCount(), 4u);  // the line break has no quad
  ASSERT_EQ(mesh.QuadVertexCount(), 16u);
  std::vector<UIVertex> stream;
  mesh.GetTriangleStream(stream);
  ASSERT_EQ(stream.size(), 24u);
  // Two triangles that share the diagonal between corners 0 and 2.
  const std::size_t order[6] = {0, 1, 2, 2, 3, 0};
  for (std::size_t c = 0; c < 4; ++c)
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_EQ(stream[c * 6 + k].position, mesh.QuadVertex(c * 4 + order[k]).position);
  // Upper left: "a" starts at the rectangle's left edge and top; "c" one line lower.
  EXPECT_EQ(mesh.CharacterBox(0).x, -200.0f);
  EXPECT_FLOAT_EQ(mesh.CharacterBox(0).YMax(), 50.0f - 2.0f);  // centred in a 24-unit line
  EXPECT_FLOAT_EQ(mesh.CharacterBox(2).YMax(), 50.0f - 2.0f - 24.0f);
  EXPECT_EQ(mesh.Character(3), U'd');
}

TEST_F(UIModelText, ASpacingModifierMovesEachLaterCharacterOneSpacingFurther) {
  UIText& text = AddText("abc");
  std::vector<float> before;
  for (std::size_t c = 0; c < 3; ++c) before.push_back(text.Mesh().CharacterBox(c).x);
  text.gameObject().AddComponent<Spacing>(2.0f);
  // The mesh was already built for the measurements above, so it has to be marked dirty for the
  // modifier to run.
  text.SetMeshDirty();
  const TextMesh& mesh = text.Mesh();
  EXPECT_FLOAT_EQ(mesh.CharacterBox(0).x, before[0]);
  EXPECT_FLOAT_EQ(mesh.CharacterBox(1).x, before[1] + 2.0f);
  EXPECT_FLOAT_EQ(mesh.CharacterBox(2).x, before[2] + 4.0f);
  EXPECT_FLOAT_EQ(mesh.CharacterBox(2).width, 10.0f);  // the whole quad moved

  // A single character takes the modifier's early return and must stay where it was.
  text.SetText("a");
  EXPECT_FLOAT_EQ(text.Mesh().CharacterBox(0).x, before[0]);
}

TEST_F(UIModelText, AlignmentPlacesTheLinesInsideTheRectangle) {
  struct Case {
    TextAnchor anchor;
    float left, top;  // of "ab" (20 units wide, one 24-unit line) in a 400 x 100 rectangle
  };
  // The tops are those of the line: 50 for upper, 24 / 2 = 12 for middle, and -50 + 24 = -26 for
  // lower. The character box starts 2 units below, as 20 units are centred in 24.
  const Case cases[] = {{TextAnchor::UpperLeft, -200, 50},  {TextAnchor::MiddleCenter, -10, 12},
                        {TextAnchor::LowerRight, 180, -26}, {TextAnchor::UpperRight, 180, 50},
                        {TextAnchor::MiddleLeft, -200, 12}, {TextAnchor::LowerCenter, -10, -26}};
  UIText& text = AddText("ab");
  for (const Case& c : cases) {
    text.SetAlignment(c.anchor);
    EXPECT_FLOAT_EQ(text.Mesh().CharacterBox(0).x, c.left) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(text.Mesh().CharacterBox(0).YMax(), c.top - 2.0f) << static_cast<int>(c.anchor);
  }
}

TEST_F(UIModelText, WideCharactersTakeAWholeFontSize) {
  UIText& text = AddText("殡葬$1");
  EXPECT_EQ(UIText::CharacterCount(text.Text()), 4u);
  EXPECT_FLOAT_EQ(text.PreferredSize().x, 20 + 20 + 10 + 10);
  EXPECT_EQ(text.Mesh().Character(0), U'殡');
  // These are the first two bytes of a three-byte UTF-8 sequence.
  EXPECT_EQ(UIText::CharacterCount("\xE6\xAE"), 2u);  // a cut-off sequence: one per byte
}

TEST_F(UIModelText, TheMeshIsRebuiltOnlyWhenSomethingChanged) {
  UIText& text = AddText("$4.32K");
  text.Mesh();
  long long builds = text.MeshBuilds();
  // Setting what is already there must not cost a rebuild.
  text.SetText("$4.32K");
  text.SetColor(engine::Color::White());
  text.Mesh();
  EXPECT_EQ(text.MeshBuilds(), builds);
  text.SetText("$35K");
  text.Mesh();
  EXPECT_EQ(text.MeshBuilds(), builds + 1);
  // A new size on the rectangle makes the text's mesh out of date too, though the text itself was
  // not touched.
  text.gameObject().GetComponent<engine::UIRect>()->SetSizeDelta({300, 100});
  text.Mesh();
  EXPECT_EQ(text.MeshBuilds(), builds + 2);
}

TEST_F(UIModelText, ImmediateLabelsComeFromTheDrawersOfTheLatestRun) {
  engine::ImmediateGui& gui = engine.GetUI().Gui();
  int h = engine::Screen::Height();
  engine::SignalHandle fps = gui.AddDrawer([&] {
    int s = h * 2 / 100;
    gui.DrawLabel({0, 0, 540, static_cast<float>(s)}, "16.7 ms (60 fps)", s,
                  engine::Color::White());
  });
  // Two runs must still leave one label, because a run replaces the labels of the run before.
  gui.Run();
  gui.Run();
  ASSERT_EQ(gui.LabelCount(), 1u);
  EXPECT_EQ(gui.Labels()[0].text, "16.7 ms (60 fps)");
  // 960 * 2 / 100 is 19 in whole numbers.
  EXPECT_EQ(gui.Labels()[0].fontSize, 19);
  EXPECT_EQ(gui.Labels()[0].alignment, TextAnchor::UpperLeft);
  // The drawer refers to local variables of this test, so it must go before they do. Its label
  // disappears with the next run.
  gui.RemoveDrawer(fps);
  gui.Run();
  EXPECT_EQ(gui.LabelCount(), 0u);
}

TEST_F(UIModelText, TextsAndImagesDrawInTreeOrder) {
  UIText& first = AddText("first");
  UIText& second = AddText("second");
  std::vector<engine::UIDrawItem> drawn;
  engine.GetUI().CollectDrawList(drawn);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, &first);
  EXPECT_EQ(drawn[1].text, &second);
  first.transform().SetAsLastSibling();
  second.gameObject().SetActive(false);
  // The list is filled afresh, not added to, and the inactive text is left out.
  engine.GetUI().CollectDrawList(drawn);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, &first);
  EXPECT_FLOAT_EQ(drawn[0].screenRect.width, 200.0f);
}

}  // namespace
