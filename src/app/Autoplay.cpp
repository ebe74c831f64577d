#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerProbe.h"
#include "characters/PlayerCharacter.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "economy/TaskManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/GravePit.h"
#include "props/Incinerator.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace app {

namespace {

using Kind = Errand::Kind;

constexpr double kReplanSeconds = 0.5;   // the path is asked for again this often
constexpr float kCornerReached = 0.25f;  // metres: the bot's finger passes corners this near
constexpr double kStuckSeconds = 4.0;    // not moving this long while steering: give up
constexpr double kClickEvery = 0.1;      // seconds between two clicks, as a finger would
constexpr double kWaitSeconds = 1.0;     // an idle moment before looking again
constexpr double kErrandSlack = 10.0;    // seconds added to a walk's estimate
constexpr double kCountEvery = 3600.0;
constexpr double kPickupLookEvery = 5.0;  // game seconds between two looks for boost pickups   //
                                          // game seconds between two counts of the world
constexpr const char* kTaskList = "Panel_Game/TaskListPanel";
constexpr const char* kClaim = "Panel_Game/TaskListPanel/Task_Transform/TaskItem/M_Button";
constexpr const char* kCloseTaskList = "Panel_Game/TaskListPanel/Close";
constexpr const char* kWorldButton = "Panel_Game/m_WorldButton";
constexpr const char* kWorldMapClose = "Panel_Game/m_WorldMap/Close";
constexpr const char* kSceneTwo = "Panel_Game/m_WorldMap/m_Button_1";
constexpr const char* kCloseOfflineReward = "Panel_Game/BalancePanel/Close";

struct Offer {
  const char* panel;
  engine::GameObject* Panel_Game::*widget;
};
constexpr Offer kOffers[] = {
    {"Panel_Game/m_BalanceCarUI", &Panel_Game::m_BalanceCarUI},
    {"Panel_Game/m_CoffinBuffUI", &Panel_Game::m_CoffinBuffUI},
    {"Panel_Game/m_WitchHatUI", &Panel_Game::m_WitchHatUI},
};

Panel_Game* MainPanel() {
  return UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
}

bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

// The boost offer the panel shows, by path; empty when none.
std::string OpenOffer() {
  const Panel_Game* panel = MainPanel();
  if (!panel) return {};
  for (const Offer& offer : kOffers)
    if (Shown(panel->*offer.widget)) return offer.panel;
  return {};
}

bool TaskListShown(engine::Engine& engine) { return Shown(engine.GetUI().Find(kTaskList)); }

const char* KindName(Purchase::Kind kind) {
  using P = Purchase::Kind;
  switch (kind) {
    case P::Plot: return "plot";
    case P::VipPlot: return "vip plot";
    case P::Belt: return "belt";
    case P::Incinerator: return "incinerator";
    case P::StaffOffice: return "staff office";
    case P::BossOffice: return "boss office";
    case P::PiggyBank: return "piggy bank";
    case P::StaffSpeed: return "staff speed";
    case P::StaffCount: return "staff count";
    case P::StaffCapacity: return "staff capacity";
    case P::PlayerSpeed: return "player speed";
    case P::PlayerCapacity: return "player capacity";
    case P::PlayerIncome: return "player income";
    case P::WorldMap: return "world map";
  }
  return "?";
}

bool Walks(Kind kind) { return kind != Kind::Claim && kind != Kind::Travel; }

}  // namespace

Autoplay::Autoplay(Options options)
    : options_(std::move(options)), policy_(options_.ads), report_(options_.adsName) {}

void Autoplay::BeforeFrame(engine::Engine& engine) {
  GameManager* gm = GameManager::Instance;
  if (done_ || !gm || gm->M_GameState() != GameState::INGAME || !FindPlayer()) return;
  const double now = engine.GetTime().GameTime();
  // A new scene's manager may take the old one's memory: the scene type tells them apart.
  if (gm != scene_ || (gm->sceneType == SceneType::TWO ? 1 : 0) != sceneType_)
    SceneStarted(engine, now);
  const double dt = lastTime_ < 0.0 ? 0.0 : std::max(0.0, now - lastTime_);
  lastTime_ = now;

  if (now >= nextCount_) {
    if (nextCount_ > 0.0)
      report_.Counts("hour " + std::to_string(std::lround(nextCount_ / 3600.0)),
                     CountWorld(engine));
    nextCount_ += kCountEvery;
  }
  Watch(now);
  AnswerPopups(engine, now);
  if (!errand_) Decide(engine, now);
  if (errand_) Progress(engine, now);
  const bool walking = engine.GetInput().StickHeld();
  // With nothing left for sale nothing is out of reach either.
  const bool affordable = cheapest_ < 0.0f || cheapest_ <= gm->Record().currencyData.gold;
  report_.Frame(now, dt, sceneType_, gm->Record().currencyData.gold, walking, affordable,
                errand_ ? ErrandName(errand_->kind) : ErrandName(Kind::Wait));
}

void Autoplay::SceneStarted(engine::Engine& engine, double now) {
  if (!scene_) report_.Counts("start", CountWorld(engine));
  scene_ = GameManager::Instance;
  sceneType_ = scene_->sceneType == SceneType::TWO ? 1 : 0;
  report_.Milestone(sceneType_ ? "scene TWO started" : "scene ONE started", now);
  errand_.reset();
  steering_.reset();
  engine.GetInput().ReleaseStick();
  lastGold_ = scene_->Record().currencyData.gold;
  piles_.clear();
  burying_.clear();
  burning_.clear();
  urns_ = TaskManager::Instance ? TaskManager::Instance->Counter(TaskManager::Ashes) : 0;
  lastDeal_ = now;
  travelDue_ = false;
  pickups_.clear();
  pickupsAt_ = -kPickupLookEvery;
}

// The counters a watching player could keep: money earned, coffins laid on the belts' piles,
// burials and cremations begun, urn families served.
void Autoplay::Watch(double now) {
  GameManager& gm = *scene_;
  const float gold = gm.Record().currencyData.gold;
  if (!std::isfinite(gold)) report_.Note("the wallet is not a number");
  if (gold > lastGold_) report_.Earned(now, gold - lastGold_);
  lastGold_ = gold;
  for (const ConveyorBelt* belt : gm.ConveyorBeltsList) {
    const std::size_t pile =
        belt->coffinController ? belt->coffinController->CoffinStack.size() : 0;
    auto [it, fresh] = piles_.try_emplace(belt->id, pile);
    if (!fresh && pile > it->second) report_.Laid(static_cast<int>(pile - it->second));
    it->second = pile;
  }
  for (const auto& [id, pit] : gm.GravePitDictionary) {
    auto [it, fresh] = burying_.try_emplace(id, pit->isBury);
    if (!fresh && pit->isBury && !it->second) report_.Buried();
    it->second = pit->isBury;
  }
  for (const Incinerator* incinerator : gm.IncineratorList) {
    auto [it, fresh] = burning_.try_emplace(incinerator->id, incinerator->isWork);
    if (!fresh && incinerator->isWork && !it->second) report_.Cremated();
    it->second = incinerator->isWork;
  }
  if (const TaskManager* missions = TaskManager::Instance) {
    const int urns = missions->Counter(TaskManager::Ashes);
    if (urns > urns_) report_.Served(urns - urns_);
    urns_ = urns;
  }
}

// A boost offer the bot did not walk up to (the player crossed its pickup) is taken when ads
// may be watched and declined otherwise; an open ad is watched to its end.
void Autoplay::AnswerPopups(engine::Engine& engine, double now) {
  if (options_.ads && options_.answerAd) options_.answerAd("reward");
  // The money of the time away is paid as its panel shows; a player takes the panel away.
  const Panel_Game* panel = MainPanel();
  if (panel && Shown(panel->BalancePanel) && now - lastOfferClick_ >= kClickEvery) {
    lastOfferClick_ = now;
    Click(engine, kCloseOfflineReward);
    return;
  }
  const std::string offer = OpenOffer();
  if (offer.empty() || now - lastOfferClick_ < kClickEvery) return;
  lastOfferClick_ = now;
  Click(engine, offer + (options_.ads ? "/Accept" : "/Close"));
}

bool Autoplay::Click(engine::Engine& engine, const std::string& path) {
  const engine::ClickResult result = engine.GetUI().Click(path);
  return result.Clicked();
}

void Autoplay::Decide(engine::Engine& engine, double now) {
  if (now - pickupsAt_ >= kPickupLookEvery) {
    pickups_ = FindPickups(engine);
    pickupsAt_ = now;
  }
  const WorldView view = Observe(engine, pickups_);
  if (!view.inPlay) return;
  cheapest_ = -1.0f;
  for (const Purchase& p : view.purchases)
    if (policy_.Obtainable(p) && (cheapest_ < 0.0f || p.price < cheapest_)) cheapest_ = p.price;

  if (view.finished) {
    report_.Milestone(sceneType_ ? "scene TWO finished" : "scene ONE finished", now);
    if (sceneType_ == 1 && options_.stopWhenFinished) {
      Finish("");
      return;
    }
    travelDue_ = sceneType_ == 0;
  }
  CheckUnfinishable(view, now);
  if (done_) return;

  Errand next = policy_.Next(view, report_.RecentIncomePerMinute());
  if (travelDue_ && view.carried == 0) next = {Kind::Travel, view.player, "scene TWO", {}, {}};
  errand_ = next;
  phase_ = Walks(next.kind) ? Phase::Walking : Phase::Acting;
  errandStarted_ = actStarted_ = now;
  clicks_ = 0;
  lastClick_ = -1.0;
  walletBefore_ = view.gold;
  lastPosition_ = view.player;
  lastMoved_ = now;
  const double walk = AutoplayPolicy::WalkSeconds(view, view.player, next.at);
  errandDeadline_ = now + 2.0 * walk + kErrandSlack;
  steering_.reset();
  if (phase_ == Phase::Walking)
    steering_.emplace(next.at, StickSteering::Options{StickSteering::kArrivalRadius, kCornerReached,
                                                      kReplanSeconds});
}

// Nothing left that the bot may buy or claim, for longer than giveUpSeconds: the scene cannot
// be finished this way. The reasons are what is left (ad-paid pads without ads).
void Autoplay::CheckUnfinishable(const WorldView& view, double now) {
  if (view.finished) return;
  bool obtainable = false;
  for (const Purchase& p : view.purchases) obtainable = obtainable || policy_.Obtainable(p);
  if (obtainable || view.claimable) lastDeal_ = std::max(lastDeal_, now - 1.0);
  if (now - lastDeal_ < options_.giveUpSeconds) return;
  const std::string scene = sceneType_ ? "scene TWO" : "scene ONE";
  bool named = false;
  for (const Purchase& p : view.purchases)
    if (!policy_.Obtainable(p)) {
      report_.Unfinishable(scene + ": " + p.name + " is built only for a watched ad");
      named = true;
    }
  if (!named)
    report_.Unfinishable(scene +
                         ": nothing left to buy or claim, yet not finished (missions "
                         "or levels out of reach)");
  // As far as this scene goes: its last purchase or claim.
  report_.Milestone(scene + " as far as it goes", lastDeal_);
  if (sceneType_ == 0 && view.carried == 0 && scene_->Record().isWorldMap) {
    travelDue_ = true;
  } else if (options_.stopWhenFinished && (sceneType_ == 1 || !scene_->Record().isWorldMap)) {
    Finish(scene + " given up");
  }
}

void Autoplay::Finish(const std::string& why) {
  done_ = true;
  if (!why.empty()) report_.Note(why);
}

void Autoplay::Progress(engine::Engine& engine, double now) {
  if (now > errandDeadline_) {
    if (errand_->kind != Kind::Wait)
      report_.Note(std::string(ErrandName(errand_->kind)) + " (" + errand_->what +
                   ") ran out of time");
    engine.GetInput().ReleaseStick();
    errand_.reset();
    return;
  }
  if (phase_ == Phase::Walking) {
    const PlayerCharacter* player = FindPlayer();
    const engine::Vector3 at = player->transform().Position();
    if (StickSteering::GroundDistance(at, lastPosition_) > 0.05f) {
      lastPosition_ = at;
      lastMoved_ = now;
    }
    // Held by the game (a tutorial look, a dig, an offer): no walk can go on meanwhile.
    if (!player->isMove) lastMoved_ = now;
    const StickSteering::Step step = steering_->Steer(engine);
    if (step == StickSteering::Step::Steering && now - lastMoved_ <= kStuckSeconds) return;
    if (step == StickSteering::Step::Steering) {
      engine.GetInput().ReleaseStick();
      const long cm = std::lround(steering_->DistanceLeft() * 100.0f);
      report_.Note("stuck on the way to " + errand_->what + ", " + std::to_string(cm / 100) + "." +
                   std::to_string(cm / 10 % 10) + " m short");
    }
    phase_ = Phase::Acting;
    actStarted_ = now;
  }
  if (Act(engine, now)) {
    engine.GetInput().ReleaseStick();
    if (errand_->kind == Kind::Boost) pickupsAt_ = -kPickupLookEvery;  // look again at once
    errand_.reset();
  }
}

bool Autoplay::Act(engine::Engine& engine, double now) {
  const double stood = now - actStarted_;
  const PlayerCharacter* player = FindPlayer();
  switch (errand_->kind) {
    case Kind::Collect: return stood >= 0.3;
    case Kind::Fetch:
      return (!player->CoffinStack.empty() &&
              (player->m_CharacterData.loadNum == 0 || stood > 1.0)) ||
             stood > 3.0;
    case Kind::Deliver: return player->CoffinStack.empty() || stood > 4.0;
    case Kind::Buy: return ActBuy(engine, now);
    case Kind::Claim: return ActClaim(engine, now);
    case Kind::Boost: return ActBoost(now);
    case Kind::Travel: return ActTravel(engine, now);
    case Kind::Wait: return stood >= kWaitSeconds;
  }
  return true;
}

bool Autoplay::ActBuy(engine::Engine& engine, double now) {
  const double stood = now - actStarted_;
  const Purchase& p = errand_->purchase;
  GameData& data = scene_->Record();
  if (p.padId >= 0) {
    // Standing on the pad pays it; it leaves the open pads once built.
    if (!scene_->UnlockDictionary.Find(p.padId)) {
      Bought(now);
      return true;
    }
    return stood > 6.0 || (!p.byAd && data.currencyData.gold < 1.0f && stood > 0.5);
  }
  if (p.kind == Purchase::Kind::WorldMap) {
    if (data.isWorldMap) {
      Click(engine, kWorldMapClose);
      Bought(now);
      return true;
    }
    if (now - lastClick_ >= kClickEvery) {
      lastClick_ = now;
      Click(engine, clicks_++ % 2 == 0 ? kWorldButton : p.click);
    }
    return stood > 2.0;
  }
  // An upgrade: its office's panel opens as the player walks in.
  if (now - lastClick_ >= kClickEvery && Click(engine, p.click)) {
    lastClick_ = now;
    Bought(now);
    return true;
  }
  return stood > 3.0;
}

void Autoplay::Bought(double now) {
  const Purchase& p = errand_->purchase;
  report_.Bought({now, sceneType_, p.name, KindName(p.kind), p.fullPrice, p.fullPrice - p.price,
                  p.byAd, walletBefore_});
  lastDeal_ = now;
  static const char* const kMilestones[] = {"belt 0",      "plot 0",        "staff office",
                                            "boss office", "incinerator 0", "world map"};
  for (const char* m : kMilestones)
    if (p.name == m) report_.Milestone(std::string(sceneType_ ? "TWO: " : "ONE: ") + m, now);
}

bool Autoplay::ActClaim(engine::Engine& engine, double now) {
  if (now - lastClick_ < kClickEvery) return false;
  lastClick_ = now;
  const TaskManager* missions = TaskManager::Instance;
  const bool waiting = missions && !missions->FinishTaskItemList.empty();
  if (!TaskListShown(engine)) {
    if (!waiting || clicks_++ > 3) return true;
    // The first task shortcut (an office shortcut on top would only show its office).
    const WorldView view = Observe(engine, pickups_);
    for (engine::UIButton* shortcut : view.shortcuts)
      if (shortcut->CanClick()) {
        shortcut->Click();
        break;
      }
    return false;
  }
  if (waiting && Click(engine, kClaim)) {
    report_.MissionClaimed(now);
    lastDeal_ = now;
    return false;
  }
  Click(engine, kCloseTaskList);
  return true;
}

// The offer a pickup opens is answered by AnswerPopups; the doctor fills his ring while the
// player stands by him, then asks for the ad.
bool Autoplay::ActBoost(double now) const {
  return now - actStarted_ > (errand_->pickup == "Doktor_AD" ? 4.0 : 1.0);
}

bool Autoplay::ActTravel(engine::Engine& engine, double now) {
  if (now - lastClick_ < kClickEvery) return false;
  lastClick_ = now;
  Click(engine, clicks_++ % 2 == 0 ? kWorldButton : kSceneTwo);
  return now - actStarted_ > 3.0;
}

void Autoplay::End(engine::Engine& engine) {
  std::vector<std::string> left;
  const WorldView view = Observe(engine, FindPickups(engine));
  for (const Purchase& p : view.purchases) left.push_back(p.name + (p.byAd ? " (ad)" : ""));
  report_.Counts("end", CountWorld(engine));
  report_.End(engine.GetTime().GameTime(), std::move(left),
              view.inPlay && view.finished && view.scene == 1);
}

}  // namespace app
