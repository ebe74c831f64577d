/*
 * Checks the frame-rate read-out against real frames run by a small scene. Frames feed the
 * smoothed frame time, and a separate interface pass turns it into a label, so the tests can run
 * either one without the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EffectsScene.h"
#include "characters/FPSDisplay.h"

namespace {

class FPSDisplayTest : public effects_test::EffectsScene {
 protected:
  FPSDisplayTest() { display = &engine::GameObject::Create("FPS").AddComponent<FPSDisplay>(); }

  // The window's interface pass; headless runs never make one, so the test does.
  engine::ImmediateGui& DrawInterface() {
    engine::ImmediateGui& gui = engine.GetUI().Gui();
    gui.Run();
    return gui;
  }

  FPSDisplay* display = nullptr;
};

TEST_F(FPSDisplayTest, SmoothsTheUnscaledFrameTimeAndLabelsTheTopStrip) {
  SetDebug(true);
  engine::Time::SetTimeScale(0.25f);  // ignored: the read-out shows real frames
  Frames(1);
  // Smoothing starts at zero and takes a tenth of the first frame: 1/600 s, hence 1.7 ms and 600
  // fps below.
  EXPECT_NEAR(display->deltaTime, 0.1f * kFrame, 1e-7f);
  engine::ImmediateGui& gui = DrawInterface();
  ASSERT_EQ(gui.LabelCount(), 1u);
  EXPECT_EQ(gui.Labels()[0].text, "1.7 ms (600 fps)");

  // The gap to the real frame time shrinks to nine tenths each frame, so after 300 more it is
  // negligible.
  Frames(300);
  EXPECT_NEAR(display->deltaTime, kFrame, 1e-5f);
  DrawInterface();
  const engine::ImmediateGui::Label& label = gui.Labels()[0];
  EXPECT_EQ(label.text, "16.7 ms (60 fps)");
  // 540 x 960: a strip 960 * 2 / 100 = 19 pixels tall at the top, in that font size.
  EXPECT_EQ(label.rect, (engine::Rect{0.0f, 0.0f, 540.0f, 19.0f}));
  EXPECT_EQ(label.fontSize, 19);
  EXPECT_EQ(label.color, engine::Color::White());
  EXPECT_EQ(label.alignment, engine::TextAnchor::UpperLeft);
}

TEST_F(FPSDisplayTest, ShowsAndMeasuresNothingWhileDebugIsOff) {
  SetDebug(false);
  Frames(10);
  EXPECT_EQ(display->deltaTime, 0.0f);
  EXPECT_EQ(DrawInterface().LabelCount(), 0u);
}

TEST_F(FPSDisplayTest, BeforeAnyFrameTheRateIsUnbounded) {
  SetDebug(true);
  // The smoothed time is still zero here, so the rate prints as an infinity sign.
  EXPECT_EQ(std::string(DrawInterface().Labels()[0].text), "0.0 ms (\u221E fps)");
}

TEST_F(FPSDisplayTest, StopsDrawingWhenSwitchedOff) {
  SetDebug(true);
  display->SetEnabled(false);
  EXPECT_EQ(DrawInterface().LabelCount(), 0u);
}

}  // namespace
