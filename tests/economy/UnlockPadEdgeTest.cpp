// Unlock pads at their edges: the flying coins' rhythm, an empty wallet, figures other than
// the player, a record already paid in full, the reports of every kind of pad, and an ad that
// failed while the player keeps standing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "PadGame.h"
#include "app/ServiceSetup.h"
#include "characters/AICharacter.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "economy/Unlock.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "props/Money.h"
#include "services/AudioManager.h"
#include "support/HeadlessGame.h"
#include "support/YardAnchors.h"

namespace {

using namespace pad_test;

class PadEdges : public PadGame {
 protected:
  // Money objects that are in the world now.
  std::set<const engine::GameObject*> ActiveMoney() {
    std::set<const engine::GameObject*> out;
    for (const auto& object : game_->Engine().GetWorld().Objects())
      if (object->ActiveInHierarchy() && object->GetComponent<Money>()) out.insert(object.get());
    return out;
  }

  bool UnlockSoundPlaying() {
    for (const engine::AudioSource* source : AudioManager::Instance->MultipleAudios())
      if (source->IsPlaying() && source->Clip() && source->Clip()->Name().ends_with(Unlock::kSound))
        return true;
    return false;
  }
};

std::string ValueOf(const engine::EventValues& values, const std::string& key) {
  for (const auto& [k, v] : values)
    if (k == key) return v;
  return "(none)";
}

// A coin flies from the player each time ten or more have been paid since the last one.
TEST_F(PadEdges, ACoinFliesEveryTwelfthStepOnAHundredPadAndEveryStepOnA2500Pad) {
  struct Case {
    float price;
    int every;  // steps between coins
    int steps;  // to completion
  };
  for (const Case c : {Case{100.0f, 12, 120}, Case{2500.0f, 1, 120}}) {
    Start();
    Data().currencyData.gold = 10000.0f;
    Unlock& pad = OpenAt(EventType::PIGGYBANK, 0);
    pad.price = c.price;
    StepOnto(pad);
    Steps(1);  // enters
    std::set<const engine::GameObject*> before = ActiveMoney();
    std::vector<int> coinSteps;
    for (int step = 1; step <= c.steps; ++step) {
      Steps(1);
      const std::set<const engine::GameObject*> now = ActiveMoney();
      for (const engine::GameObject* m : now)
        if (!before.contains(m)) coinSteps.push_back(step);
      before = now;
    }
    ASSERT_FALSE(coinSteps.empty()) << c.price;
    EXPECT_EQ(coinSteps.size(), static_cast<std::size_t>(c.steps / c.every)) << c.price;
    for (std::size_t i = 0; i < coinSteps.size(); ++i)
      EXPECT_EQ(coinSteps[i], c.every * static_cast<int>(i + 1)) << c.price;
    EXPECT_TRUE(Data().isPiggyBank) << c.price;
  }
}

// With nothing (or less than nothing) in the wallet, standing on a half-paid pad takes
// nothing and the pad keeps its fill.
TEST_F(PadEdges, AnEmptyWalletPaysNothingAndThePadKeepsItsFill) {
  for (const float gold : {0.0f, -3.33f}) {
    Start();
    Data().currencyData.gold = gold;
    Data().CemeteryPrice[1] = GameData::UnlockData{40.0f};  // of 100
    Unlock* pad = &OpenAt(EventType::BUYCEMETERY, 1);
    StepOnto(*pad);
    Steps(30);
    EXPECT_FLOAT_EQ(Data().currencyData.gold, gold);
    EXPECT_FLOAT_EQ(pad->Paid(), 40.0f);
    EXPECT_NEAR(pad->Fill(), 0.4f, 1e-5f);
    EXPECT_TRUE(pad->gameObject().ActiveSelf());
  }
}

TEST_F(PadEdges, AFigureThatIsNotThePlayerPaysNothing) {
  Start();
  Data().currencyData.gold = 1000.0f;
  Unlock& pad = OpenAt(EventType::CONVEYORBELT, 1);
  AICharacter* porter = CharacterManager::Instance->CreateAICharacter(&pad.transform(), 0);
  ASSERT_NE(porter, nullptr);
  StepOff();
  Steps(30);
  EXPECT_FLOAT_EQ(Data().currencyData.gold, 1000.0f);
  EXPECT_FLOAT_EQ(pad.Paid(), 0.0f);
}

// A record already paid in full (saved the moment the pad filled) builds the thing as the pad
// is opened, and no pad is left standing for it.
TEST_F(PadEdges, AFullyPaidRecordBuildsAsThePadOpens) {
  Start();
  Data().CemeteryPrice[3] = GameData::UnlockData{300.0f};
  Gm().CreateUnlock(3, &Gm().transform(), EventType::BUYCEMETERY, kFreeSpot);
  EXPECT_TRUE(Data().CemeteryList[3]);
  EXPECT_FALSE(Data().CemeteryPrice.contains(3));
  EXPECT_NE(Gm().GravePitDictionary.Find(3), nullptr);
  for (auto& [id, pad] : Gm().UnlockDictionary)
    EXPECT_FALSE(pad->eventType == EventType::BUYCEMETERY && pad->otherId == 3);
}

// Every completed pad reports what it built and what it cost; an ad-paid pad costs "-1".
TEST_F(PadEdges, EveryCompletedPadReportsItsUnlockAndItsPrice) {
  struct Case {
    EventType kind;
    int otherId;
    const char* unlock;
    const char* spend;
  };
  const Case cases[] = {{EventType::BUYCEMETERY, 3, "coffin_3", "300"},
                        {EventType::CONVEYORBELT, 1, "conveyor1", "500"},
                        {EventType::STAFFOFFICE, 0, "staff", "350"},
                        {EventType::BOSSOFFICE, 0, "boss", "350"},
                        {EventType::PIGGYBANK, 0, "cash", "300"},
                        {EventType::INCINERATOR, 0, "incinerator0", "1000"},
                        {EventType::INCINERATOR, 1, "incinerator1", "2500"}};
  GameOptions options;
  options.device = true;
  options.scene = SceneType::TWO;
  Start(options);
  for (const Case& c : cases) {
    Unlock& pad = OpenAt(c.kind, c.otherId);
    const std::size_t before = game_->Services().Tracker().Sent().size();
    pad.FillUnlock(1.0f);
    const auto& sent = game_->Services().Tracker().Sent();
    ASSERT_EQ(sent.size(), before + 2) << c.unlock;
    EXPECT_EQ(sent[before].name, "level_start");
    EXPECT_EQ(ValueOf(sent[before].values, "level_unlock"), c.unlock);
    EXPECT_EQ(ValueOf(sent[before].values, "level_mode"), "2");
    EXPECT_EQ(sent[before + 1].name, "coin_spend");
    EXPECT_EQ(ValueOf(sent[before + 1].values, "coin_spend_value"), c.spend) << c.unlock;
    EXPECT_EQ(ValueOf(sent[before + 1].values, "coin_gain_source"), "construction");
  }

  game_->RunSeconds(2.0);  // the stand-in network has an ad loaded
  Unlock& adPaid = OpenAt(EventType::CONVEYORBELT, 2);
  StepOnto(adPaid);
  Steps(1 + 101);
  ASSERT_TRUE(adPaid.isPlay);
  ASSERT_TRUE(game_->Services().Ads().Answer(sdk::AdAnswer::Reward));
  game_->RunSeconds(1.0);
  EXPECT_TRUE(Data().ConveyorBeltList[2]);
  const auto& sent = game_->Services().Tracker().Sent();
  std::string lastSpend = "(none sent)";
  for (const auto& e : sent)
    if (e.name == "coin_spend") lastSpend = ValueOf(e.values, "coin_spend_value");
  EXPECT_EQ(lastSpend, "-1");
}

// The ad failed: the pad empties, and a player who stays on it asks again after another two
// seconds of standing.
TEST_F(PadEdges, AfterAFailedAdTheStandingPlayerAsksAgainTwoSecondsLater) {
  GameOptions options;
  options.device = true;
  Start(options);
  game_->RunSeconds(2.0);
  Unlock& pad = OpenAt(EventType::BUYCEMETERY, 2);
  StepOnto(pad);
  Steps(1 + 101);
  ASSERT_TRUE(pad.isPlay);
  ASSERT_TRUE(game_->Services().Ads().Answer(sdk::AdAnswer::Fail));
  ASSERT_TRUE(game_->RunUntil([&] { return !pad.isPlay; }, 2.0));
  EXPECT_LT(pad.Fill(), 0.1f);
  game_->RunSeconds(1.0);  // the network loads its next ad meanwhile
  EXPECT_FALSE(pad.isPlay);
  ASSERT_TRUE(game_->RunUntil([&] { return pad.isPlay; }, 1.5));
  EXPECT_FALSE(Data().CemeteryList[2]);
  ASSERT_TRUE(game_->Services().Ads().Answer(sdk::AdAnswer::Reward));
  game_->RunSeconds(1.0);
  EXPECT_TRUE(Data().CemeteryList[2]);
}

// An office pad whose office already stands (a record that says both) shows its parking and
// costs nothing; standing on it must not build the office a second time.
TEST_F(PadEdges, AnOfficePadWhoseOfficeStandsBuildsNothingAgain) {
  for (const EventType kind : {EventType::STAFFOFFICE, EventType::BOSSOFFICE}) {
    Start();
    Data().currencyData.gold = 1000.0f;
    Data().staffOffice.isStaffOffice = true;
    Data().bossOffice.isBossOffice = true;
    const std::size_t staff = CharacterManager::Instance->StaffCharacterList.size();
    Unlock& pad = OpenAt(kind, 0);
    EXPECT_TRUE(pad.m_Parking->ActiveSelf());
    StepOnto(pad);
    Steps(1 + 130);
    EXPECT_TRUE(pad.gameObject().ActiveSelf()) << static_cast<int>(kind);
    EXPECT_EQ(CharacterManager::Instance->StaffCharacterList.size(), staff);
    EXPECT_FLOAT_EQ(Data().currencyData.gold, 1000.0f);
  }
}

// The pad's sound starts as the player steps on with money to pay (or onto an ad-paid pad)
// and stops when the player steps off; an empty wallet is met with silence.
TEST_F(PadEdges, ThePadSoundsOnlyForAPlayerWhoCanPayAndStopsWhenTheyLeave) {
  struct Case {
    EventType kind;
    int otherId;
    float gold;
    bool sounds;
  };
  for (const Case c :
       {Case{EventType::BUYCEMETERY, 1, 50.0f, true}, Case{EventType::BUYCEMETERY, 1, 0.0f, false},
        Case{EventType::CONVEYORBELT, 2, 0.0f, true}}) {
    Start();
    Data().currencyData.gold = c.gold;
    Unlock& pad = OpenAt(c.kind, c.otherId);
    StepOnto(pad);
    Steps(3);
    EXPECT_EQ(UnlockSoundPlaying(), c.sounds) << c.gold;
    StepOff();
    Steps(2);
    EXPECT_FALSE(UnlockSoundPlaying()) << c.gold;
  }
}

}  // namespace

namespace {

// Other pads open while one is half paid: their records join the saved record's lists and
// maps (a second incinerator pad appends to IncineratorList). The pad being paid keeps paying
// into its own record and completes on its price.
TEST_F(PadEdges, PadsOpeningWhileAnotherIsPaidLeaveItsRecordWhole) {
  struct Case {
    EventType kind;
    int otherId;
    float price;
  };
  const Case cases[] = {{EventType::INCINERATOR, 0, 1000.0f},
                        {EventType::PIGGYBANK, 0, 300.0f},
                        {EventType::STAFFOFFICE, 0, 350.0f},
                        {EventType::BUYCEMETERY, 3, 300.0f},
                        {EventType::CONVEYORBELT, 1, 500.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << "/" << c.otherId);
    Start();
    Data().currencyData.gold = 5000.0f;
    Unlock& paid = OpenAt(c.kind, c.otherId);
    ASSERT_EQ(paid.price, c.price);
    StepOnto(paid);
    Steps(1 + 60);
    // Half paid; now every other kind of pad opens beside it, away from the player.
    const engine::Vector3 aside{-40, 0, -30};
    OpenAt(EventType::INCINERATOR, 1, aside);
    for (int plot = 4; plot <= 13; ++plot) OpenAt(EventType::BUYCEMETERY, plot, aside);
    OpenAt(EventType::CONVEYORBELT, 3, aside);
    OpenAt(EventType::BOSSOFFICE, 0, aside);
    ASSERT_NE(paid.ProgressRecord(), nullptr);
    EXPECT_NEAR(paid.ProgressRecord()->price, c.price / 2.0f, 1e-2);
    Steps(60);
    EXPECT_FALSE(paid.gameObject().ActiveSelf());
    EXPECT_NEAR(Data().currencyData.gold, 5000.0f - c.price, 0.05f);
    if (c.kind == EventType::INCINERATOR) {
      ASSERT_EQ(Data().IncineratorList.size(), 2u);
      EXPECT_TRUE(Data().IncineratorList[0].isUnlock);
      EXPECT_FLOAT_EQ(Data().IncineratorList[0].unlockData.price, c.price);
      EXPECT_EQ(Data().IncineratorList[1], GameData::Incinerator{});
    }
  }
}

// An ad-paid pad on the device is usable again after whatever became of its ad: the player
// who stays (or comes back) is asked again two seconds later, and that ad can build it.
TEST_F(PadEdges, AnAdPaidPadAsksAgainAfterEveryAnswer) {
  struct Case {
    const char* what;
    sdk::AdFill fill;
    std::optional<sdk::AdAnswer> answer;  // none: the network ends it, or the player leaves
    bool leaves;
  };
  const Case cases[] = {
      {"failed", sdk::AdFill::Fill, sdk::AdAnswer::Fail, false},
      {"closed by the player", sdk::AdFill::Fill, sdk::AdAnswer::Close, false},
      {"closed early by the network", sdk::AdFill::CloseEarly, std::nullopt, false},
      {"left while playing", sdk::AdFill::Fill, std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameOptions options;
    options.device = true;
    options.adFill = c.fill;
    Start(options);
    game_->RunSeconds(2.0);  // the stand-in has loaded an ad
    Unlock& pad = OpenAt(EventType::BUYCEMETERY, 2);
    StepOnto(pad);
    Steps(1 + 101);
    ASSERT_TRUE(pad.isPlay);
    if (c.answer) {
      ASSERT_TRUE(game_->Services().Ads().Answer(*c.answer));
    } else if (c.leaves) {
      StepOff();
      Steps(2);
      EXPECT_FALSE(pad.isPlay);
      EXPECT_EQ(pad.Fill(), 0.0f);
      ASSERT_TRUE(game_->Services().Ads().Answer(sdk::AdAnswer::Reward));  // nobody waits
    }
    // A network that closes its videos does so half way through (2.5 s of 5).
    ASSERT_TRUE(game_->RunUntil([&] { return !pad.isPlay; }, 4.0));
    game_->RunSeconds(1.5);  // the network loads its next ad
    EXPECT_FALSE(Data().CemeteryList[2]);
    StepOnto(pad);
    ASSERT_TRUE(game_->RunUntil([&] { return pad.isPlay; }, 3.0));
    ASSERT_TRUE(game_->Services().Ads().Answer(sdk::AdAnswer::Reward));
    game_->RunSeconds(1.0);
    EXPECT_TRUE(Data().CemeteryList[2]);
  }
}

}  // namespace
