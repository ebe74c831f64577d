// The purchase dialogs on the real level: their questions and hints, the one-second tip, and
// buying through the unlock pads, so nothing is built or paid for twice whichever way the
// player goes (dialog, pad, or both).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/JSONTool.h"
#include "core/SaveKeys.h"
#include "economy/TaskManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"
#include "support/YardAnchors.h"
#include "ui/Panel_BossOffice.h"
#include "ui/Panel_ConveyorBeltPurchase.h"
#include "ui/Panel_GraveyardPurchase.h"
#include "ui/Panel_StaffOffice.h"
#include "ui/UIManager.h"

namespace {

using testing_support::HeadlessGame;

constexpr float kStep = 0.02f;  // one physics step per frame

// The helpers are public: the table's cases play through them.
class PurchaseDialogs : public ::testing::Test {
 public:
  void SetUp() override { Restart(); }
  // The old game is destroyed before the new one starts. Assigning alone would build the new game
  // while the old one still lived, and both would meet at the shared Instance pointers.
  void Restart() {
    game_.reset();
    game_ = testing_support::StartOnYard();
  }

  GameManager& Gm() { return game_->Manager(); }
  GameData& Data() { return Gm().Record(); }
  UIManager& Ui() { return *UIManager::Instance; }
  PlayerCharacter& Player() { return *CharacterManager::Instance->Player(); }
  Unlock* Pad(EventType kind, int otherId) { return PurchaseDialog::OpenPad(kind, otherId); }
  // Gives -1 once no pad is open for the item, so a dialog can be opened even after its purchase.
  int PadId(EventType kind, int otherId) {
    Unlock* pad = Pad(kind, otherId);
    return pad ? pad->id : -1;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) game_->Engine().RunFrame(kStep);
  }
  // The quotient isn't exact in floating point, so it is rounded to whole frames: 0.5 s gives 25,
  // 0.44 s gives 22.
  void Seconds(double seconds) { Steps(static_cast<int>(std::lround(seconds / kStep))); }
  // Needs an open pad, since its position is read without a null check. Afterwards the player is
  // put far off and two more frames run, so payment stops and the pad can notice that the player
  // left.
  void StandOn(EventType kind, int otherId, int steps) {
    Player().transform().SetPosition(Pad(kind, otherId)->transform().Position());
    Steps(steps);
    Player().transform().SetPosition({0, 0, -40});
    Steps(2);
  }
  Panel_GraveyardPurchase& Cemetery(int otherId) {
    return *Ui().OpenPanel_GraveyardPurchase(PadId(EventType::BUYCEMETERY, otherId), otherId);
  }
  Panel_ConveyorBeltPurchase& Belt(int otherId) {
    return *Ui().OpenPanel_ConveyorBeltPurchase(PadId(EventType::CONVEYORBELT, otherId), otherId);
  }
  // The record as the store holds it now.
  GameData Stored() {
    // Parses the stored text and not the live record, so a change that was not saved shows up as a
    // difference. Text that can't be parsed fails the test and yields a default record to go on
    // with.
    std::string error;
    auto record =
        JSONTool::FromText(game_->Store().GetString(SaveKeys::Data(SceneType::ONE)), error);
    EXPECT_TRUE(record) << error;
    return record ? *record : GameData{};
  }

  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(PurchaseDialogs, AskTheCataloguesQuestionAndShowItsHint) {
  // otherId counts from 0 while the question counts from 1, so 13 asks about plot 14 and belt 1
  // about belt 2.
  Panel_GraveyardPurchase& last = Cemetery(13);
  EXPECT_EQ(last.taskName->Text(), "是否要解锁14号墓地?");
  last.NoBuyBut();
  EXPECT_EQ(Belt(1).taskName->Text(), "是否要解锁2号运输带?");
  Ui().panel_ConveyorBeltPurchase->NoBuyBut();

  // Enough gold for the boss office, but no cemetery stands yet.
  Data().currencyData.gold = 1000.0f;
  Panel_BossOffice& boss = *Ui().OpenPanel_BossOffice();
  EXPECT_TRUE(boss.First->ActiveSelf());
  EXPECT_FALSE(boss.Mian->ActiveSelf());
  // The gold would suffice, so the refusal comes from the missing requirement; the unchanged 1000
  // below shows that nothing was taken first.
  boss.BuyBut();
  EXPECT_EQ(boss.ShownTip(), "请先解锁员工办公室");
  EXPECT_FALSE(Data().bossOffice.isBossOffice);
  EXPECT_EQ(Data().currencyData.gold, 1000.0f);
}

TEST_F(PurchaseDialogs, TheFirstTipTimerToEndHidesTheTip) {
  Data().currencyData.gold = 0.0f;
  Panel_ConveyorBeltPurchase& belt = Belt(0);
  belt.BuyBut();
  EXPECT_EQ(belt.ShownTip(), PurchaseDialog::kNoGold);
  Seconds(0.5);
  // This attempt doesn't extend the tip. After 0.94 s it still shows; at 1.04 s it is gone, though
  // the second attempt is then just 0.54 s old.
  belt.BuyBut();  // a second failed attempt within the second
  Seconds(0.44);
  EXPECT_EQ(belt.ShownTip(), PurchaseDialog::kNoGold);
  Seconds(0.1);  // one second after the first attempt
  EXPECT_EQ(belt.ShownTip(), "");
  EXPECT_FALSE(Data().ConveyorBeltList[0]);
}

// Whichever way a plot, belt or office is bought, it is paid once, built once, counted once,
// its pad is gone and the store has it.
TEST_F(PurchaseDialogs, ABuyGoesThroughThePadSoNothingIsPaidOrBuiltTwice) {
  // One way to buy something, along with the state it must leave behind. play gets the fixture of
  // the running test and drives it through the public helpers; the remaining fields are compared
  // by the loop below.
  struct Case {
    const char* name;
    std::function<void(PurchaseDialogs&)> play;
    float spent;  // from 1000
    int plot;     // the plot bought, -1 for none
    int belts;
    bool staffOffice;
  };
  using T = PurchaseDialogs;
  const Case cases[] = {
      {"a plot by the dialog, then standing where its pad was",
       [](T& t) {
         // Read before the purchase, because afterwards there is no pad left to ask.
         const engine::Vector3 at = t.Pad(EventType::BUYCEMETERY, 0)->transform().Position();
         t.Cemetery(0).BuyBut();
         t.Seconds(2.5);  // the dig
         t.Player().transform().SetPosition(at);
         t.Seconds(3);
       },
       100, 0, 0, false},
      {"a plot by its pad, then by the dialog",
       [](T& t) {
         // Opened while the pad still exists, so the dialog keeps the pad's id and is confirmed
         // after that pad has already been paid.
         Panel_GraveyardPurchase& dialog = t.Cemetery(0);
         // 125 frames of 0.02 s are 2.5 s, enough to pay the whole price on the pad.
         t.StandOn(EventType::BUYCEMETERY, 0, 125);
         dialog.BuyBut();
         t.Seconds(2.5);
       },
       100, 0, 0, false},
      {"a plot by the dialog twice before the dig ends",
       [](T& t) {
         Panel_GraveyardPurchase& dialog = t.Cemetery(0);
         dialog.BuyBut();
         // Comes with no frame in between, so the first purchase is still under way when the
         // second confirmation arrives.
         dialog.BuyBut();
         t.Seconds(2.5);
       },
       100, 0, 0, false},
      {"a plot half paid on its pad, the rest by the dialog",
       [](T& t) {
         // 61 frames are 1.22 s, which leaves the pad part paid. The total must still come to 100,
         // so the dialog may charge no more than the rest.
         t.StandOn(EventType::BUYCEMETERY, 0, 61);
         t.Cemetery(0).BuyBut();
         t.Seconds(2.5);
       },
       100, 0, 0, false},
      {"a belt by the dialog, opened and confirmed again",
       [](T& t) {
         t.Belt(0).BuyBut();
         // Belt looks the pad up afresh, so this dialog is opened with the id current at that
         // moment, or -1 if the pad is already gone.
         t.Belt(0).BuyBut();
         t.Seconds(0.5);
       },
       100, -1, 1, false},
      {"the staff office by its dialog, confirmed twice",
       [](T& t) {
         t.Data().oneGame = false;                   // no tutorial hearse holding the player
         t.StandOn(EventType::BUYCEMETERY, 0, 125);  // the first plot and belt open the offices
         t.StandOn(EventType::CONVEYORBELT, 0, 125);
         Panel_StaffOffice& office = *t.Ui().OpenPanel_StaffOffice();
         office.BuyBut();
         EXPECT_TRUE(office.Mian->ActiveSelf()) << "the dialog turns to the office's own view";
         // The second confirmation is made on the view the first one led to. 1000 - 550 = 450 must
         // remain, so the office's 350 is charged once.
         office.BuyBut();
         t.Seconds(0.5);
       },
       100 + 100 + 350, 0, 1, true},
      {"an ad-paid plot (price -1): its ad pays, the wallet gains nothing",
       [](T& t) {
         // Sets the flag alone and builds nothing, so plot 1 doesn't enter the counts and the loop
         // still expects a single plot.
         t.Data().CemeteryList[1] = true;  // opens plot 2 in the catalogue
         // The pad is placed by hand for plot 2, because Cemetery looks up an open pad to get its
         // id.
         t.Gm().CreateUnlock(2, &t.Gm().transform(), EventType::BUYCEMETERY, {40, 0, -30});
         t.Cemetery(2).BuyBut();
         t.Seconds(0.5);
       },
       0, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an untouched level: plots, belts and counters left by the one before would
    // spoil the totals.
    Restart();
    Data().currencyData.gold = 1000.0f;
    c.play(*this);
    // A case buys one plot at most, so each plot counter below must be 0 or 1; a plot counted
    // twice would show as 2.
    const int plots = c.plot >= 0 ? 1 : 0;
    EXPECT_NEAR(Data().currencyData.gold, 1000.0f - c.spent, 0.01);  // float slices
    // The built objects, the record and the task counters are kept separately, so all of them are
    // compared; a double purchase might disturb just one.
    EXPECT_EQ(static_cast<int>(Gm().GravePitDictionary.Count()), plots);
    EXPECT_EQ(static_cast<int>(Gm().ConveyorBeltsList.size()), c.belts);
    EXPECT_EQ(Data().bossOffice.cemeteryNum, plots);
    EXPECT_EQ(TaskManager::Instance->num_Cemetery, plots);
    EXPECT_EQ(TaskManager::Instance->num_ConveyorBelt, c.belts);
    if (c.plot >= 0) {
      EXPECT_TRUE(Data().CemeteryList[static_cast<std::size_t>(c.plot)]);
      EXPECT_EQ(Pad(EventType::BUYCEMETERY, c.plot), nullptr);
    }
    // Works in both directions: the pad is gone if the belt was bought, and still open if it
    // wasn't.
    EXPECT_EQ(Pad(EventType::CONVEYORBELT, 0) == nullptr, c.belts == 1);
    EXPECT_EQ(Data().staffOffice.isStaffOffice, c.staffOffice);
    if (c.staffOffice) {
      EXPECT_EQ(Pad(EventType::STAFFOFFICE, 0), nullptr);
    }
    EXPECT_EQ(Gm().staffOfficeObj->ActiveSelf(), c.staffOffice);
    // The staff office brings one staff member with it; a second would mean that the purchase ran
    // twice.
    EXPECT_EQ(CharacterManager::Instance->StaffCharacterList.size(), c.staffOffice ? 1u : 0u);
    // No way of buying may leave the player held in place once it is finished.
    EXPECT_TRUE(Player().isMove);
    // No case asks for a save itself, so the purchase has to have written these values to the
    // store.
    const GameData stored = Stored();
    // The stored gold has been through text, so it is compared with a small tolerance, while the
    // counts and flags must match exactly.
    EXPECT_NEAR(stored.currencyData.gold, Data().currencyData.gold, 1e-3);
    EXPECT_EQ(stored.bossOffice.cemeteryNum, plots);
    EXPECT_EQ(stored.staffOffice.conveyorBeltNum, c.belts);
    EXPECT_EQ(stored.staffOffice.isStaffOffice, c.staffOffice);
  }
}

}  // namespace
