/*
 * Clicks interface buttons from code and checks which listeners run, in what order, and what is
 * reported when a click is impossible. The fixture nests a button in a list in a panel, and its
 * listeners write to a shared record that the tests compare and clear between clicks. Later tests
 * change the listeners during a click, bind a named operation to the button, and ask the UI system
 * which button lies under a point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/UISystem.h"

namespace {

using engine::ClickResult;
using Status = engine::ClickResult::Status;

// The main panel with a task list whose close button is the one the scenarios click.
class UIModelClick : public ui_test::UITestScene {
 public:
  UIModelClick() {
    panel = &AddRect("Panel_Game", nullptr, {0.5f, 0.5f}, {0, 0}, {1080, 1920}).gameObject();
    list = &AddRect("TaskListPanel", panel, {0.5f, 0.5f}, {0, 0}, {800, 1000}).gameObject();
    close = &AddButton("Close", list, {350, 450}, {80, 80});
    close->AddListener([this] { heard.push_back("first"); });
    close->AddListener([this] { heard.push_back("second"); });
  }

  engine::GameObject* panel = nullptr;
  engine::GameObject* list = nullptr;
  engine::UIButton* close = nullptr;
  std::vector<std::string> heard;
};

// The root canvas may be given or left out of the path. Both forms must reach the same button.
TEST_F(UIModelClick, ClickByPathRaisesTheListenersInOrder) {
  for (const char* path :
       {"Canvas/Panel_Game/TaskListPanel/Close", "Panel_Game/TaskListPanel/Close"}) {
    heard.clear();
    ClickResult result = engine::UI::Click(path);
    EXPECT_TRUE(result.Clicked()) << path << ": " << result.message;
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"})) << path;
  }
  EXPECT_EQ(engine::UI::Find("Panel_Game/TaskListPanel"), list);
}

TEST_F(UIModelClick, ClickSaysWhyItCouldNotClick) {
  struct Case {
    const char* path;
    // Puts the fixture into the state the case needs. It takes the fixture as an argument because
    // a plain function pointer cannot carry a capture.
    void (*prepare)(UIModelClick&);
    Status status;
    const char* says;
  };
  const Case cases[] = {
      {"Panel_Game/TaskListPanel/Open", [](UIModelClick&) {}, Status::Missing,
       "no interface object at \"Panel_Game/TaskListPanel/Open\""},
      {"Panel_Game/TaskListPanel", [](UIModelClick&) {}, Status::NoButton, "has no button"},
      {"Panel_Game/TaskListPanel/Close", [](UIModelClick& t) { t.list->SetActive(false); },
       Status::Hidden, "Canvas/Panel_Game/TaskListPanel is inactive"},
      {"Panel_Game/TaskListPanel/Close", [](UIModelClick& t) { t.close->SetEnabled(false); },
       Status::Disabled, "switched off"},
      {"Panel_Game/TaskListPanel/Close", [](UIModelClick& t) { t.close->interactable = false; },
       Status::NotInteractable, "not interactable"},
  };
  for (const Case& c : cases) {
    c.prepare(*this);
    ClickResult result = engine::UI::Click(c.path);
    EXPECT_EQ(result.status, c.status) << c.path;
    EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
    EXPECT_TRUE(heard.empty());
    // Undoes whatever the case changed, so that the next one fails for its own reason and not for
    // a state left behind.
    list->SetActive(true);
    close->SetEnabled(true);
    close->interactable = true;
  }
}

TEST_F(UIModelClick, AListenerMayRemoveEveryListenerWhileTheClickRuns) {
  close->RemoveAllListeners();
  // The first click is already under way when this listener clears the list and adds a new one.
  // That click must skip the removed listener and leave the new one for the next click. The
  // running callable also has to outlive its own removal, since it goes on using its capture.
  close->AddListener([this] {
    heard.push_back("claim");
    close->RemoveAllListeners();
    close->AddListener([this] { heard.push_back("next"); });
  });
  close->AddListener([this] { heard.push_back("removed before it ran"); });
  EXPECT_TRUE(close->Click());
  EXPECT_EQ(heard, (std::vector<std::string>{"claim"}));
  EXPECT_TRUE(close->Click());
  EXPECT_EQ(heard, (std::vector<std::string>{"claim", "next"}));
}

class Audio : public engine::Behaviour {
 public:
  Audio() {
    // Registers the function under a name, which is how an onClick entry refers to it.
    DefineOperation("PlayButtonAudio", [this] { ++played; });
  }
  int played = 0;
};

TEST_F(UIModelClick, SceneBoundClicksRunTheNamedOperationFirst) {
  Audio& audio = panel->AddComponent<Audio>();
  close->onClick.push_back({panel, "PlayButtonAudio"});
  // Writes down the count at the moment the listener runs. The text "1" shows that the operation
  // had already run; "0" would mean that the listeners came first.
  close->AddListener([&] { heard.push_back(std::to_string(audio.played)); });
  close->RemoveListener(1);  // the fixture's "first"
  EXPECT_TRUE(engine::UI::Click("Panel_Game/TaskListPanel/Close").Clicked());
  EXPECT_EQ(audio.played, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "1"}));
  // A name nothing defines is logged, and the listeners still run.
  close->onClick[0].operation = "Missing";
  heard.clear();
  close->Click();
  // The two are "second" and the played count. The failed lookup must not stop the click before
  // them.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FALSE(engine.Log().Lines().empty());
}

// Two overlapping buttons: the later sibling draws on top and takes the press.
TEST_F(UIModelClick, TheTopmostSiblingIsHitFirst) {
  int below = 0, above = 0;
  engine::UIButton& a = AddButton("Below", nullptr, {0, 0}, {300, 300}, &below);
  engine::UIButton& b = AddButton("Above", nullptr, {50, 0}, {300, 300}, &above);
  engine::UISystem& ui = engine.GetUI();
  ui.Refresh();
  // The point is the middle of the screen, where the two buttons overlap.
  EXPECT_EQ(ui.ButtonAt({270, 480}), &b);
  // One screen unit is two canvas units here, so this point lies 140 left of the centre. Below
  // spans -150 to 150 and contains it, while Above spans -100 to 200 and does not.
  EXPECT_EQ(ui.ButtonAt({200, 480}), &a);  // only the lower one reaches here
  a.transform().SetAsLastSibling();
  EXPECT_EQ(ui.ButtonAt({270, 480}), &a);
  // An inactive button takes no press, so the one beneath it is found again.
  a.gameObject().SetActive(false);
  EXPECT_EQ(ui.ButtonAt({270, 480}), &b);
  // The panel drawn above the task list's close button does not hide it from the press:
  // only buttons are hit.
  EXPECT_EQ(ui.ButtonAt({270 + 175, 480 + 225}), close);

  std::vector<engine::UIDrawItem> drawn;
  ui.CollectDrawList(drawn);
  EXPECT_TRUE(drawn.empty());  // buttons and rectangles alone draw nothing
}

}  // namespace
