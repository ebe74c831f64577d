/*
 * Checks how sprite atlases are read from JSON and how images, texts and buttons take their fields
 * from it. The atlas tests parse a text, pass it to a recipe reader and look at the sprites,
 * errors and warnings that come out. The image tests run in a scene with a canvas, where an image
 * keeps a sprite's name and finds the sprite in the atlases registered with the UI system. An
 * atlas must therefore be registered before the name resolves, and removed before it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UITestScene.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/JsonFields.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/SpriteRecipeReader.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UISystem.h"
#include "platform/engine/UIText.h"

namespace {

using engine::JsonValue;
using engine::SpriteShapeKind;

// Installs the JSON codec on first use, since parsing needs one and these tests may run in any
// order or alone. Text that does not parse marks the test as failed but does not stop it; the
// caller gets a default value.
JsonValue Parse(const std::string& text) {
  if (!engine::Json::HasCodec()) backend::InstallJsonCodec();
  std::string error;
  auto value = engine::Json::Parse(text, error);
  EXPECT_TRUE(value) << error;
  return value ? *value : JsonValue();
}

// Covers the colour spellings (hex, hex with alpha, a list, a name) and leaves members out on
// purpose: the rect has no area, the ring no centre, and the sprite "0" no size.
const char* kAtlas = R"({"sprites": [
  {"name": "Default", "size": [256, 64], "shapes": [
    {"shape": "rect", "color": "#2E3440", "cornerRadius": 12},
    {"shape": "circle", "color": [1, 0.8, 0], "center": [32, 32], "radius": 24},
    {"shape": "ring", "color": "#FFFFFF80", "radius": 30, "thickness": 6},
    {"shape": "glyph", "color": "black", "center": [32, 30], "size": 40, "text": "$"}]},
  {"name": "0", "shapes": []}]})";

TEST(UIModelSpriteAtlas, ReadsEveryShapeWithItsDefaults) {
  engine::SpriteAtlas atlas;
  engine::SpriteRecipeReader reader;
  // The message after << is evaluated only when the assertion fails, so the error list is not
  // indexed while it is empty.
  ASSERT_TRUE(reader.ReadAtlas(Parse(kAtlas), atlas)) << reader.Errors()[0];
  EXPECT_TRUE(reader.Warnings().empty());
  EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"Default", "0"}));
  const engine::Sprite* s = atlas.Find("Default");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->recipe.shapes.size(), 4u);
  EXPECT_EQ(s->recipe.width, 256);
  const auto& rect = s->recipe.shapes[0];
  EXPECT_EQ(rect.kind, SpriteShapeKind::Rect);
  EXPECT_EQ(rect.area, (engine::Rect{0, 0, 256, 64}));  // the whole sprite
  EXPECT_EQ(rect.cornerRadius, 12.0f);
  // A list of three numbers leaves the alpha at 1.
  EXPECT_EQ(s->recipe.shapes[1].color, (engine::Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(s->recipe.shapes[2].center, (engine::Vector2{128, 32}));  // the middle
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(s->recipe.shapes[2].color.a, 128.0f / 255.0f, 1e-3f);
  EXPECT_EQ(s->recipe.shapes[3].text, "$");
  // A sprite without a size is 64 wide.
  EXPECT_EQ(atlas.Find("0")->recipe.width, 64);
  EXPECT_EQ(atlas.Find("Selected"), nullptr);
}

// Each bad sprite is placed after a valid one named "Good", which must survive. This is why the
// nameless sprite is reported as sprites[1], and why the last case counts as a duplicate. Exactly
// one error is expected per case, so one mistake must not set off further messages.
TEST(UIModelSpriteAtlas, ErrorsNameTheSpriteAndTheFieldAndSpareTheOthers) {
  struct Case {
    const char* sprite;
    const char* says;
  };
  const Case cases[] = {
      {R"({"name": "A", "size": [0, 64]})", "sprite \"A\": size: expected two whole numbers"},
      {R"({"name": "A", "size": "big"})", "sprite \"A\": size: expected a list of 2 numbers"},
      {R"({"name": "A", "shapes": [{"shape": "star"}]})",
       "sprite \"A\": shapes[0].shape: unknown shape \"star\""},
      {R"({"name": "A", "shapes": [{"color": "#FFF"}]})",
       "sprite \"A\": shapes[0].shape: expected"},
      {R"({"name": "A", "shapes": [{"shape": "circle"}, {"shape": "circle", "radius": "big"}]})",
       "sprite \"A\": shapes[1].radius: expected a number, found text"},
      {R"({"name": "A", "shapes": [{"shape": "ring", "radius": -1}]})",
       "shapes[0].radius: must not be negative"},
      {R"({"name": "A", "shapes": [{"shape": "rect", "color": "#GG0000"}]})",
       "shapes[0].color: \"#GG0000\" is not a colour"},
      {R"({"name": "A", "shapes": [{"shape": "rect", "rect": [0, 0, 8]}]})",
       "shapes[0].rect: expected a list of 4 numbers"},
      {R"({"name": "A", "shapes": [{"shape": "glyph"}]})",
       "shapes[0].text: a glyph needs its text"},
      {R"({"name": "A", "shapes": {"shape": "rect"}})", "sprite \"A\": shapes: expected a list"},
      {R"({"size": [8, 8]})", "sprites[1].name: expected the sprite's name"},
      {R"({"name": "Good"})", "sprite \"Good\": name: a second sprite of this name"},
  };
  for (const Case& c : cases) {
    engine::SpriteAtlas atlas;
    engine::SpriteRecipeReader reader;
    std::string text = std::string(R"({"sprites": [{"name": "Good"}, )") + c.sprite + "]}";
    EXPECT_FALSE(reader.ReadAtlas(Parse(text), atlas)) << c.sprite;
    ASSERT_EQ(reader.Errors().size(), 1u) << c.sprite;
    // A case may give just a part of the message, so the text is searched for and not compared
    // whole.
    EXPECT_NE(reader.Errors()[0].find(c.says), std::string::npos) << reader.Errors()[0];
    EXPECT_NE(atlas.Find("Good"), nullptr);
    EXPECT_EQ(atlas.Find("A"), nullptr);
  }
}

// A misspelt member does not stop the sprite from loading. The shape's warning comes before the
// sprite's own, although "colour" stands first in the text.
TEST(UIModelSpriteAtlas, MembersItDoesNotKnowAreWarnings) {
  engine::SpriteAtlas atlas;
  engine::SpriteRecipeReader reader;
  EXPECT_TRUE(reader.ReadAtlas(
      Parse(
          R"({"sprites": [{"name": "A", "colour": 1, "shapes": [{"shape": "rect", "radus": 2}]}]})"),
      atlas));
  EXPECT_EQ(reader.Warnings(),
            (std::vector<std::string>{"sprite \"A\": shapes[0].radus: not understood",
                                      "sprite \"A\": colour: not understood"}));
  // An atlas without its "sprites" list is an error, not a warning.
  EXPECT_FALSE(reader.ReadAtlas(Parse(R"({"icons": []})"), atlas));
}

TEST(UIModelSpriteAtlas, AddingANameAgainReplacesItsRecipeInPlace) {
  engine::SpriteAtlas atlas;
  const engine::Sprite* first = &atlas.Add("Default", {});
  engine::SpriteRecipe bigger;
  bigger.width = 128;
  // The same address must come back, so that sprite pointers taken earlier stay valid and show the
  // new recipe.
  EXPECT_EQ(&atlas.Add("Default", bigger), first);
  EXPECT_EQ(first->recipe.width, 128);
  EXPECT_EQ(atlas.Count(), 1u);
}

// A suite of its own, because GoogleTest does not let tests with a fixture share a suite name with
// plain TEST cases.
class UIModelImage : public ui_test::UITestScene {};

TEST_F(UIModelImage, ImagesFindTheirSpriteByNameInTheEnginesAtlases) {
  engine::SpriteAtlas icons;
  icons.Add("MainSelected", {});
  engine::UIImage& image = AddRect("BG", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})
                               .gameObject()
                               .AddComponent<engine::UIImage>();
  image.SetSprite("MainSelected");
  // The name is kept although no atlas has it yet; adding the atlas below makes it resolve without
  // setting it again.
  EXPECT_EQ(image.GetSprite(), nullptr);
  engine.GetUI().AddAtlas(icons);
  EXPECT_EQ(image.GetSprite(), icons.Find("MainSelected"));
  // Setting a sprite by pointer must record its name as well.
  image.SetSprite(icons.Find("MainSelected"));
  EXPECT_EQ(image.SpriteName(), "MainSelected");
  // The atlas is local to this test while the engine belongs to the fixture and outlives it, so it
  // has to be taken out before the test ends.
  engine.GetUI().RemoveAtlas(icons);
  image.SetSprite("Missing");
  EXPECT_EQ(image.GetSprite(), nullptr);
}

TEST_F(UIModelImage, SceneFieldsUseTheirNamesAndFillIsClamped) {
  engine::UIImage& image = AddRect("Ring", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})
                               .gameObject()
                               .AddComponent<engine::UIImage>();
  // The fill amount of 1.5 is brought down to 1 while reading, without an error, and the number 2
  // selects the radial method.
  JsonValue fields = Parse(R"({"sprite": "Default", "color": "#48FF89", "fillAmount": 1.5,
                               "fillMethod": 2})");
  engine::JsonFieldReader reader(fields);
  image.Reflect(reader);
  ASSERT_TRUE(reader.Ok());
  EXPECT_EQ(image.SpriteName(), "Default");
  EXPECT_EQ(image.color, *engine::Color::ParseHtml("#48FF89"));
  EXPECT_EQ(image.FillAmount(), 1.0f);
  EXPECT_EQ(image.fillMethod, engine::FillMethod::Radial);
  image.SetFillAmount(-0.5f);
  EXPECT_EQ(image.FillAmount(), 0.0f);
}

TEST_F(UIModelImage, TextAndButtonFieldsUseTheirNames) {
  engine::GameObject& go = AddRect("Claim", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject();
  auto& text = go.AddComponent<engine::UIText>();
  auto& button = go.AddComponent<engine::UIButton>();
  JsonValue fields = Parse(R"({"text": "领取", "color": "#FFEB04", "fontSize": 36, "alignment": 4,
                               "interactable": false})");
  // One reader serves both components: each takes its own fields, and those meant for the other do
  // not count as errors.
  engine::JsonFieldReader reader(fields);
  text.Reflect(reader);
  button.Reflect(reader);
  ASSERT_TRUE(reader.Ok()) << reader.Errors()[0];
  EXPECT_EQ(text.Text(), "领取");
  EXPECT_EQ(text.FontSize(), 36);
  EXPECT_EQ(text.Alignment(), engine::TextAnchor::MiddleCenter);
  EXPECT_FALSE(button.interactable);
}

}  // namespace
