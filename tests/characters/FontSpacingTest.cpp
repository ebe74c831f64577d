/*
 * Compares the corners of a text's mesh before and after letter spacing is applied. Each test lays
 * out a plain label first, then adds the spacing component to the same object and reads the mesh
 * again, so any difference comes from the spacing alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsScene.h"
#include "characters/FontSpacing.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UIText.h"

namespace {

using engine::Vector3;

class FontSpacingTest : public effects_test::EffectsScene {
 protected:
  engine::UIText& Text(const std::string& content) {
    auto& go = engine::GameObject::Create("Label", &canvasObject->transform());
    go.AddComponent<engine::UIRect>().SetSizeDelta({400.0f, 60.0f});
    auto& text = go.AddComponent<engine::UIText>();
    text.SetText(content);
    return text;
  }
  // Returns copies, so a plain layout survives later rebuilds of the same mesh. Each visible
  // character adds four corners in a row.
  static std::vector<Vector3> Corners(const engine::UIText& text) {
    std::vector<Vector3> corners;
    const engine::TextMesh& mesh = text.Mesh();
    for (std::size_t i = 0; i < mesh.QuadVertexCount(); ++i)
      corners.push_back(mesh.QuadVertex(i).position);
    return corners;
  }
};

TEST_F(FontSpacingTest, EachCharacterMovesRightByOneMoreSpacingThanTheOneBefore) {
  struct Case {
    std::string text;
    float spacing;
    std::vector<float> shifts;  // per character
  };
  // The line break in "ab\ncd" has no quad and takes no step: c follows b at 6, not 9.
  const std::vector<Case> cases = {
      {"abc", 2.0f, {0.0f, 2.0f, 4.0f}},
      {"a", 2.0f, {0.0f}},  // one character: nothing to space
      {"", 2.0f, {}},
      {"资源x", 1.5f, {0.0f, 1.5f, 3.0f}},         // wide characters count as one each
      {"ab\ncd", 3.0f, {0.0f, 3.0f, 6.0f, 9.0f}},  // counted across lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::UIText& text = Text(c.text);
    std::vector<Vector3> plain = Corners(text);
    text.gameObject().AddComponent<FontSpacing>().SetSpacing(c.spacing);
    std::vector<Vector3> spaced = Corners(text);
    ASSERT_EQ(spaced.size(), 4 * c.shifts.size());
    for (std::size_t i = 0; i < spaced.size(); ++i) {
      // i / 4 is the character a corner belongs to: in "abc" at spacing 2, corners 8 to 11 are c's
      // and move by 4.
      EXPECT_FLOAT_EQ(spaced[i].x, plain[i].x + c.shifts[i / 4]) << "corner " << i;
      EXPECT_FLOAT_EQ(spaced[i].y, plain[i].y) << "corner " << i;
    }
  }
}

TEST_F(FontSpacingTest, ChangingOrSwitchingOffTheSpacingLaysTheTextOutAgain) {
  engine::UIText& text = Text("abc");
  std::vector<Vector3> plain = Corners(text);
  auto& spacing = text.gameObject().AddComponent<FontSpacing>();
  spacing.SetSpacing(2.0f);
  // Read after SetSpacing but before the mesh is asked for. The rebuild happens on the first
  // Corners call, and the second call must reuse it.
  long long builds = text.MeshBuilds();
  EXPECT_FLOAT_EQ(Corners(text)[8].x, plain[8].x + 4.0f);
  Corners(text);
  EXPECT_EQ(text.MeshBuilds(), builds + 1);  // unchanged: no rebuild

  spacing.SetSpacing(5.0f);
  EXPECT_FLOAT_EQ(Corners(text)[8].x, plain[8].x + 10.0f);
  spacing.SetEnabled(false);
  EXPECT_FLOAT_EQ(Corners(text)[8].x, plain[8].x);
}

}  // namespace
