/*
 * Drives an on-screen message box frame by frame and compares the text it shows. Messages wait in
 * a queue, are typed onto the last line with a trailing cursor, and go faster when more are
 * waiting, while older lines drop off the top. Typing and listening to the log both depend on the
 * debug switch, so the tests set it before they run frames. Most then drain the opening messages
 * first, to start from an idle box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EffectsScene.h"
#include "characters/ScreenMessageCtr.h"
#include "core/MyDebug.h"
#include "platform/engine/UIText.h"

namespace {

class ScreenMessageCtrTest : public effects_test::EffectsScene {
 protected:
  ScreenMessageCtrTest() {
    auto& go = engine::GameObject::Create("ScreenMessage", &canvasObject->transform());
    text = &go.AddComponent<engine::UIText>();
    auto made = std::make_unique<ScreenMessageCtr>();
    box = made.get();
    box->uiTextshowMessage = text;
    // Attached dormant so that the text field is already set when WakeComponents starts the box.
    // The object owns the component from here on; box only points at it.
    go.AttachDormant(std::move(made));
    go.WakeComponents();
  }

  // Frames until nothing waits and nothing prints.
  void Drain() {
    // The limit of 2000 frames ends the loop if the box gets stuck, so a failure shows in the
    // checks and not as a hang.
    for (int i = 0; i < 2000 && (box->isPrinting || !box->listMessage.empty()); ++i) Frames(1);
  }
  std::string LastLine() const {
    const std::string& t = text->Text();
    // Without a line break rfind gives npos, and npos + 1 wraps to 0, so the whole text is
    // returned.
    return t.substr(t.rfind('\n') + 1);
  }
  static int LineCount(const std::string& t) {
    return 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
  }
  // The last line after every frame, until the queue is drained.
  std::vector<std::string> TypedLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 2000 && (box->isPrinting || !box->listMessage.empty()); ++i) {
      Frames(1);
      lines.push_back(LastLine());
    }
    return lines;
  }

  engine::UIText* text = nullptr;
  ScreenMessageCtr* box = nullptr;
};

TEST_F(ScreenMessageCtrTest, OpensWithSixEmptyLinesAndTypesItsOpeningMessages) {
  EXPECT_EQ(ScreenMessageCtr::_instance, box);
  EXPECT_EQ(text->Text(), std::string(6, '\n'));
  ASSERT_EQ(box->listMessage.size(), 2u);
  SetDebug(true);
  Frames(1);
  EXPECT_EQ(LastLine(), "St_");  // one more waiting: two characters a step
  Drain();
  // Four empty lines, the first message and the second, a single space, make up the six lines
  // kept.
  EXPECT_EQ(text->Text(), "\n\n\n\nStart PrintMessage\n ");
}

TEST_F(ScreenMessageCtrTest, TypesOneStepAFrameWithACursorThatGoesAtTheEnd) {
  SetDebug(true);
  Drain();
  box->AddMessage("abc");
  // Taking the cursor away costs a frame of its own: three characters need four frames.
  EXPECT_EQ(TypedLines(), (std::vector<std::string>{"a_", "ab_", "abc_", "abc"}));
}

// The step is one character plus one for each message still waiting, not counting the one being
// typed.
TEST_F(ScreenMessageCtrTest, ABacklogTypesFasterTheMoreMessagesWait) {
  SetDebug(true);
  Drain();
  box->AddMessage("aa");
  Frames(1);  // "a" is printing, nothing waits
  box->AddMessage("bbbbbb");
  box->AddMessage("cccccc");
  box->AddMessage("dddddd");
  std::vector<std::string> lines = TypedLines();
  std::vector<std::string> expected = {
      "aa_",  "aa",                                                           // 1 a step
      "bbb_", "bbbbbb_", "bbbbbb",                                            // 2 waiting: 3
      "cc_",  "cccc_",   "cccccc_", "cccccc",                                 // 1 waiting: 2
      "d_",   "dd_",     "ddd_",    "dddd_",  "ddddd_", "dddddd_", "dddddd",  // none: 1
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(ScreenMessageCtrTest, KeepsTheLastSixLinesVisible) {
  SetDebug(true);
  Drain();
  box->AddMessage("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  for (int i = 0; i < 100 && (box->isPrinting || !box->listMessage.empty()); ++i) {
    Frames(1);
    // Checked after each frame, since the limit must hold during typing and not only at the end.
    ASSERT_LE(LineCount(text->Text()), 6) << text->Text();
    EXPECT_EQ(text->Text().ends_with("_"), box->isPrinting);
  }
  EXPECT_EQ(text->Text(), "5\n6\n7\n8\n9\n10");
}

TEST_F(ScreenMessageCtrTest, TypesChineseLinesAGlyphAtATimeAndCutsLongMessages) {
  SetDebug(true);
  Drain();
  box->AddMessage("资源加载");
  EXPECT_EQ(TypedLines(),
            (std::vector<std::string>{"资_", "资源_", "资源加_", "资源加载_", "资源加载"}));

  std::string longLine;
  for (int i = 0; i < 300; ++i) longLine += "棺";
  box->AddMessage(longLine);
  Drain();
  // The limit counts characters, not bytes: 300 glyphs of three UTF-8 bytes each are cut to 254
  // glyphs.
  EXPECT_EQ(engine::UIText::CharacterCount(LastLine()), 254u);
}

TEST_F(ScreenMessageCtrTest, PrintsAndHearsTheLogOnlyWhileDebugIsOn) {
  SetDebug(false);
  MyDebug::Log("unseen");
  Frames(10);
  EXPECT_EQ(text->Text(), std::string(6, '\n'));  // nothing typed
  EXPECT_EQ(box->listMessage.size(), 2u);         // and the line not queued

  SetDebug(true);
  MyDebug::Log("开始初始化加载资源");
  // The two opening messages are still queued, as no frame has run with debug on; the log line is
  // the third.
  ASSERT_EQ(box->listMessage.size(), 3u);
  EXPECT_EQ(box->listMessage.back(), "开始初始化加载资源");
  Drain();
  EXPECT_EQ(LastLine(), "开始初始化加载资源");

  // Switched off again: the next message waits.
  box->AddMessage("later");
  // No frame runs between AddMessage and this switch, so the message cannot have left the queue
  // yet.
  SetDebug(false);
  Frames(3);
  EXPECT_EQ(box->listMessage.size(), 1u);
}

TEST_F(ScreenMessageCtrTest, TheLogStopsReachingABoxThatIsGone) {
  SetDebug(true);
  engine::GameObject::Destroy(box->gameObject());
  Frames(1);
  EXPECT_EQ(ScreenMessageCtr::_instance, nullptr);
  MyDebug::Log("after the box");  // no box to reach, and no harm
  EXPECT_TRUE(engine.Log().Contains("after the box"));
}

}  // namespace
