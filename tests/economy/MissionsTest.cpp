// The missions on the real level, scene data, store and interface: the chains as their
// counters rise (including a next mission that is already reached when it is built), the
// shortcuts' order, claiming an award, a save and restart, a record saved before the missions
// existed, and the office shortcuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/CameraWork.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "core/SaveKeys.h"
#include "economy/OfficeUpgradeButton.h"
#include "economy/TaskManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "support/YardAnchors.h"
#include "ui/Panel_Game.h"
#include "ui/TaskButton.h"
#include "ui/TaskItem.h"
#include "ui/UIManager.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::StartOnYard;

// What one mission of TaskDataList looks like: target, progress, state.
struct Mission {
  int target;
  int progress;
  TaskState state;
  bool operator==(const Mission&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Mission& m) {
  return out << "{" << m.target << ", " << m.progress << ", " << static_cast<int>(m.state) << "}";
}

class Missions : public ::testing::Test {
 protected:
  void Start(GameOptions options = {}) {
    game_.reset();
    game_ = StartOnYard(std::move(options));
  }
  // A game stored with the changes applied, then started again from the store.
  void StartStored(const std::function<void(GameData&)>& change) {
    {
      auto first = StartOnYard({.dataDir = dir_.Str()});
      change(first->Manager().Record());
      first->Manager().Record().SaveData();
      first->Quit();
    }
    Start({.newGame = false, .dataDir = dir_.Str()});
    game_->RunSeconds(0.5);
  }
  void Restart() {
    game_->Quit();
    game_.reset();
    Start({.newGame = false, .dataDir = dir_.Str()});
  }

  TaskManager& Tasks() { return *TaskManager::Instance; }
  GameData& Data() { return game_->Manager().Record(); }
  Panel_Game& Panel() { return *UIManager::Instance->m_Panel_Game; }

  // The missions of one chain in TaskDataList, in building order.
  std::vector<Mission> Chain(int chain) {
    std::vector<Mission> found;
    for (const TaskData::Task& t : Data().TaskDataList)
      if (t.TaskID == chain) found.push_back({t.MaxValue, t.Schedule, t.TaskState});
    return found;
  }
  // The rows shown, top first.
  std::vector<TaskItem*> Rows() {
    std::vector<TaskItem*> rows;
    for (engine::Transform* child : Panel().Task_Transform->Children())
      if (auto* row = child->gameObject().GetComponent<TaskItem>();
          row && child->gameObject().ActiveSelf())
        rows.push_back(row);
    return rows;
  }
  // The row of the chain's earliest mission still shown.
  TaskItem* RowOf(int chain) {
    TaskItem* earliest = nullptr;
    for (TaskItem* row : Rows())
      if (row->M_Task().TaskID == chain && (!earliest || row->M_TaskIndex < earliest->M_TaskIndex))
        earliest = row;
    return earliest;
  }
  // The chains of the rows shown, in building order.
  std::vector<int> ShownChains() {
    std::vector<TaskItem*> rows = Rows();
    std::sort(rows.begin(), rows.end(),
              [](const TaskItem* a, const TaskItem* b) { return a->M_TaskIndex < b->M_TaskIndex; });
    std::vector<int> chains;
    chains.reserve(rows.size());
    for (const TaskItem* row : rows) chains.push_back(row->M_Task().TaskID);
    return chains;
  }
  // The chains the task shortcuts show, in the manager's order.
  std::vector<int> ShortcutChains() {
    std::vector<int> chains;
    for (const TaskButton* b : Tasks().TaskButtonList)
      chains.push_back(Data().TaskDataList.at(*b->M_TaskIndex).TaskID);
    return chains;
  }
  // Opens the task list from the first shortcut, as a player would, and claims the chain's
  // earliest row.
  void Claim(int chain) {
    ASSERT_FALSE(Tasks().TaskButtonList.empty());
    ASSERT_TRUE(Tasks().TaskButtonList.front()->m_TaskButton->Click());
    ASSERT_TRUE(Panel().gameObject().FindChild("TaskListPanel")->ActiveSelf());
    TaskItem* row = RowOf(chain);
    ASSERT_TRUE(row) << "no row of chain " << chain;
    ASSERT_TRUE(row->M_Button->Click()) << "the claim button of chain " << chain << " is off";
  }
  // The gold the store holds for this scene.
  float SavedGold() {
    std::string error;
    auto saved =
        engine::Json::Parse(game_->Store().GetString(SaveKeys::Data(SceneType::ONE)), error);
    return saved ? static_cast<float>(saved->Find("currencyData")->Find("gold")->AsDouble())
                 : -1.0f;
  }
  PlayerCharacter& Player() { return *CharacterManager::Instance->Player(); }
  CameraWork& Camera() { return *Player().gameObject().GetComponent<CameraWork>(); }

  testing_support::TempDir dir_;
  std::unique_ptr<HeadlessGame> game_;
};

constexpr TaskState U = TaskState::UNDONE;
constexpr TaskState R = TaskState::RECEIVE;

TEST_F(Missions, ANewGameBuildsTheFirstMissionOfEachChainAndShowsCemeteriesAndBelts) {
  Start();
  ASSERT_TRUE(TaskManager::Instance);
  EXPECT_EQ(Rows().size(), 6u);
  for (int chain = 0; chain < TaskManager::kChains; ++chain) {
    ASSERT_EQ(Chain(chain).size(), 1u) << chain;
    EXPECT_EQ(Chain(chain)[0].progress, 0) << chain;
    EXPECT_EQ(Chain(chain)[0].state, U) << chain;
  }
  EXPECT_EQ(ShortcutChains(), (std::vector<int>{TaskManager::Cemetery, TaskManager::ConveyorBelt}));
  EXPECT_EQ(Tasks().TaskButtonList[0]->Name_Text->Text(), "Build cemeteries 0/1");
  EXPECT_EQ(RowOf(0)->Schedule_Text->Text(), "(0/1)");
  EXPECT_EQ(RowOf(0)->Money_Text->Text(), "$50");
  EXPECT_FALSE(RowOf(0)->M_Button->interactable);
}

// Each chain moves on as its counter rises; a next mission that is already reached when it
// is built is claimable at once and the chain moves on past it, and a later raise neither
// builds nor pays anything twice.
TEST_F(Missions, ChainsMoveOnAsTheirCountersRise) {
  Start();
  struct Case {
    const char* what;
    int chain;
    std::vector<int> values;  // set one after the other
    std::vector<Mission> missions;
    int undoneTarget;  // the target of the chain's undone row, -1 for none
  };
  const Case cases[] = {
      {"one cemetery", TaskManager::Cemetery, {1}, {{1, 1, R}, {3, 1, U}}, 3},
      {"three belts at once, then a fourth",
       TaskManager::ConveyorBelt,
       {3, 4},
       {{1, 1, R}, {2, 2, R}, {3, 3, R}, {4, 4, R}},
       -1},
      {"two staff at once, then a third",
       TaskManager::Staff,
       {2, 3},
       {{1, 1, R}, {2, 2, R}, {4, 3, U}},
       4},
      {"beyond the last VIP mission",
       TaskManager::VIPCemetery,
       {9},
       {{1, 1, R}, {2, 2, R}, {3, 3, R}, {4, 4, R}},
       -1},
      {"receptions below the target", TaskManager::Reception, {1, 2, 3, 4}, {{5, 4, U}}, 5},
  };
  std::size_t claimable = 0;
  for (const Case& c : cases) {
    for (int v : c.values) Tasks().SetCounter(c.chain, v);
    EXPECT_EQ(Chain(c.chain), c.missions) << c.what;
    TaskItem* slot = Tasks().UndoneTaskItemList[static_cast<std::size_t>(c.chain)];
    EXPECT_EQ(slot ? slot->M_Task().MaxValue : -1, c.undoneTarget) << c.what;
    EXPECT_EQ(Data().ScheduleList[static_cast<std::size_t>(c.chain)], c.values.back()) << c.what;
    for (const Mission& m : c.missions) claimable += m.state == R;
  }
  EXPECT_EQ(Tasks().FinishTaskItemList.size(), claimable);
  // A claimable row sits at the top of the list with its claim button on.
  EXPECT_EQ(Rows().front()->M_Task().TaskState, R);
  EXPECT_TRUE(Rows().front()->M_Button->interactable);
  EXPECT_EQ(RowOf(TaskManager::VIPCemetery)->Schedule_Text->Text(), "(1/1)");
}

TEST_F(Missions, ShortcutsTakeClaimableMissionsInTheOrderReachedThenThePriorityOrder) {
  Start();
  Tasks().Raise(TaskManager::VIPCemetery);
  Tasks().Raise(TaskManager::Staff);
  Tasks().Raise(TaskManager::Cemetery);
  // The shortcuts are not refilled until a claim; the cemetery's one turns green.
  EXPECT_EQ(ShortcutChains(), (std::vector<int>{0, 2}));
  EXPECT_EQ(Tasks().TaskButtonList[0]->Name_Text->Text(), "Build cemeteries √");
  EXPECT_EQ(Tasks().TaskButtonList[0]->transform().GetSiblingIndex(), 0);

  Claim(TaskManager::Cemetery);
  EXPECT_EQ(ShortcutChains(), (std::vector<int>{2, 1}));  // VIP was reached first
  Tasks().Raise(TaskManager::ConveyorBelt);
  Claim(TaskManager::ConveyorBelt);
  EXPECT_EQ(ShortcutChains(), (std::vector<int>{1, 3}));
  Claim(TaskManager::VIPCemetery);
  Claim(TaskManager::Staff);
  // Nothing claimable is left: cemeteries, then conveyor belts.
  EXPECT_EQ(ShortcutChains(), (std::vector<int>{0, 2}));
  EXPECT_EQ(Tasks().TaskButtonList[0]->Name_Text->Text(), "Build cemeteries 1/3");
  // A claim of a row without a shortcut leaves the shortcuts alone.
  Tasks().Raise(TaskManager::VIPCemetery);
  Tasks().Raise(TaskManager::VIPCemetery);
  Claim(TaskManager::VIPCemetery);
  EXPECT_EQ(ShortcutChains(), (std::vector<int>{0, 2}));
}

// The award flies as coins of 10 (the remainder unpaid) that count as the player's in every
// save from the claim on; the mission is remembered in the store.
TEST_F(Missions, AClaimedAwardCountsInEverySaveUntilItsCoinsLand) {
  Start();
  GameManager& gm = game_->Manager();
  Panel().UpdateAddGold(7.0f);
  Tasks().Raise(TaskManager::Cemetery);
  Claim(TaskManager::Cemetery);
  EXPECT_FLOAT_EQ(gm.GetWallet().InFlight(), 50.0f);
  Data().SaveData();
  EXPECT_FLOAT_EQ(SavedGold(), 57.0f);
  game_->RunSeconds(0.7);  // some coins have landed, some fly, some wait to leave
  EXPECT_GT(Data().currencyData.gold, 7.0f);
  EXPECT_LT(Data().currencyData.gold, 57.0f);
  Data().SaveData();
  EXPECT_FLOAT_EQ(SavedGold(), 57.0f);
  game_->RunSeconds(1.0);
  EXPECT_FLOAT_EQ(Data().currencyData.gold, 57.0f);
  EXPECT_FLOAT_EQ(gm.GetWallet().InFlight(), 0.0f);
  EXPECT_EQ(game_->Store().GetString(SaveKeys::TaskName(SceneType::ONE)), "Build cemeteries1");
  EXPECT_EQ(gm.m_TaskName, "Build cemeteries1");
  EXPECT_FALSE(RowOf(TaskManager::Cemetery)->M_Button->interactable);  // the next mission

  struct Case {
    int award, paid;
  };
  for (const Case c : {Case{25, 20}, Case{5, 0}, Case{100, 100}}) {
    const float before = Data().currencyData.gold;
    RowOf(TaskManager::Reception)->RefreshMoney(c.award);
    EXPECT_FLOAT_EQ(gm.GetWallet().InFlight(), static_cast<float>(c.paid)) << c.award;
    game_->RunSeconds(1.2);
    EXPECT_FLOAT_EQ(Data().currencyData.gold - before, static_cast<float>(c.paid)) << c.award;
  }
}

TEST_F(Missions, MissionsAndCountersComeBackAfterARestart) {
  Start({.dataDir = dir_.Str()});
  Data().ConveyorBeltList[0] = true;  // a first game without belt 0 would start over
  Tasks().SetCounter(TaskManager::Cemetery, 3);
  Tasks().SetCounter(TaskManager::Reception, 2);
  Tasks().Raise(TaskManager::Staff);
  Claim(TaskManager::Cemetery);
  game_->RunSeconds(1.0);
  const std::vector<TaskData::Task> missions = Data().TaskDataList;
  const std::vector<int> counters = Data().ScheduleList;
  const std::vector<int> rows = ShownChains();

  Restart();
  EXPECT_EQ(Data().TaskDataList, missions);
  EXPECT_EQ(Data().ScheduleList, counters);
  for (int k = 0; k < TaskManager::kChains; ++k) EXPECT_EQ(Tasks().Counter(k), counters[k]) << k;
  EXPECT_EQ(ShownChains(), rows);
  // The claimable missions take the shortcuts first, in the saved list's order: the first
  // staff mission was built with the game, the second cemetery mission later.
  EXPECT_EQ(ShortcutChains(), (std::vector<int>{TaskManager::Staff, TaskManager::Cemetery}));
  // The counters go on from where they were, and nothing already claimed comes back.
  Tasks().Raise(TaskManager::Cemetery);
  EXPECT_EQ(Chain(TaskManager::Cemetery),
            (std::vector<Mission>{{1, 1, TaskState::COMPLETED}, {3, 3, R}, {5, 4, U}}));
}

// A record saved before the missions existed: the counters the world can tell are seeded, so
// the chains start where the player is and what is already reached is claimable.
TEST_F(Missions, ARecordSavedBeforeTheMissionsStartsTheChainsWhereThePlayerIs) {
  StartStored([](GameData& d) {
    for (int id : {0, 1, 3, 6}) d.CemeteryList[static_cast<std::size_t>(id)] = true;
    d.ConveyorBeltList[0] = d.ConveyorBeltList[1] = true;
    d.staffOffice.isStaffOffice = true;
    d.TaskDataList.clear();
    d.ScheduleList.assign(6, 0);
  });
  EXPECT_EQ(Data().ScheduleList, (std::vector<int>{3, 1, 2, 1, 0, 0}));
  EXPECT_EQ(Chain(TaskManager::Cemetery), (std::vector<Mission>{{1, 1, R}, {3, 3, R}, {5, 3, U}}));
  EXPECT_EQ(Chain(TaskManager::VIPCemetery), (std::vector<Mission>{{1, 1, R}, {2, 1, U}}));
  EXPECT_EQ(Chain(TaskManager::ConveyorBelt),
            (std::vector<Mission>{{1, 1, R}, {2, 2, R}, {3, 2, U}}));
  EXPECT_EQ(Chain(TaskManager::Staff), (std::vector<Mission>{{1, 1, R}, {2, 1, U}}));
  EXPECT_EQ(Chain(TaskManager::Reception), (std::vector<Mission>{{5, 0, U}}));
  // Claimable missions take the shortcuts, in the order they were reached.
  EXPECT_EQ(ShortcutChains(), (std::vector<int>{0, 0}));
}

// The office shortcuts: yellow, made once, a click shows the office for 1.5 s with the player
// held, and the player gets back what it had; the pad's building removes its shortcut.
TEST_F(Missions, OfficeShortcutsShowTheirOfficeAndGiveThePlayerBackWhatItHad) {
  StartStored([](GameData& d) {
    d.CemeteryList[0] = true;
    d.ConveyorBeltList[0] = true;
    d.staffOfficePrice = GameData::UnlockData{0.0f};  // its pad opened with the first plot
    d.currencyData.gold = 1000.0f;
  });
  TaskButton* staff = Tasks().OfficeShortcut(TaskManager::Office::Staff);
  ASSERT_TRUE(staff);
  ASSERT_TRUE(Tasks().OfficeShortcut(TaskManager::Office::Boss));
  EXPECT_EQ(staff->Name_Text->Text(), "unlock staffoffice");
  EXPECT_FLOAT_EQ(staff->Name_Text->GetColor().g, 235.0f / 255.0f);
  EXPECT_EQ(Tasks().TaskButtonList.size(), 2u);  // beside the two task shortcuts

  struct Case {
    const char* what;
    bool couldMove;
  };
  for (const Case c : {Case{"free to move", true}, Case{"held by a dig", false}}) {
    Player().isMove = c.couldMove;
    ASSERT_TRUE(staff->m_TaskButton->Click()) << c.what;
    EXPECT_EQ(Camera().target, PointManager::Instance->staffOfficePoint) << c.what;
    EXPECT_FALSE(Player().isMove) << c.what;
    game_->RunSeconds(0.8);
    ASSERT_TRUE(staff->m_TaskButton->Click()) << c.what << ", clicked again";
    game_->RunSeconds(1.0);
    EXPECT_EQ(Camera().target, PointManager::Instance->staffOfficePoint) << c.what;
    game_->RunSeconds(0.6);
    EXPECT_EQ(Camera().target, &Player().transform()) << c.what;
    EXPECT_EQ(Player().isMove, c.couldMove) << c.what;
  }
  Player().isMove = true;

  // Tasks().InitOffice again makes no second staff shortcut.
  Tasks().InitOffice();
  EXPECT_EQ(Tasks().OfficeShortcut(TaskManager::Office::Staff), staff);

  // The staff office built from its pad: its shortcut goes, the piggy bank's comes.
  Unlock* pad = nullptr;
  for (auto& [id, p] : game_->Manager().UnlockDictionary)
    if (p->eventType == EventType::STAFFOFFICE) pad = p;
  ASSERT_TRUE(pad);
  Player().transform().SetPosition(pad->transform().Position());
  game_->RunSeconds(3.0);
  ASSERT_TRUE(Data().staffOffice.isStaffOffice);
  EXPECT_FALSE(Tasks().OfficeShortcut(TaskManager::Office::Staff));
  ASSERT_TRUE(Tasks().OfficeShortcut(TaskManager::Office::PiggyBank));
  EXPECT_EQ(Tasks().OfficeShortcut(TaskManager::Office::PiggyBank)->Name_Text->Text(),
            "unlock piggybank");
  EXPECT_EQ(Chain(TaskManager::Staff)[0].state, R);

  // A staff-count upgrade bought in the office hires one more: the staff counter follows.
  Panel().UpdateAddGold(1000.0f);
  Panel().OpenPanelStaffOffice();
  engine::GameObject* count = Panel().gameObject().FindChild("PanelStaffOffice/List/StaffCount");
  ASSERT_TRUE(count);
  ASSERT_TRUE(count->GetComponent<OfficeUpgradeButton>()->m_Button->Click());
  EXPECT_EQ(Tasks().Counter(TaskManager::Staff), 2);
  EXPECT_EQ(Chain(TaskManager::Staff), (std::vector<Mission>{{1, 1, R}, {2, 2, R}, {4, 2, U}}));
}

}  // namespace
