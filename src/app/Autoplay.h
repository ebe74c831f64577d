#pragma once
// The autoplay bot (--autoplay): plays the game as a person would, through the player's
// inputs only. Before every frame it looks at the world (AutoplayWorld), and when nothing is
// under way it asks its policy (AutoplayPolicy) for the next errand: it steers the floating
// stick along the navigation path (StickSteering), clicks interface widgets, and answers the
// stand-in ads. It collects money, carries coffins, pays pads, buys upgrades, claims missions,
// takes boosts (unless ads may not be watched), buys the world map and moves on to scene TWO,
// and stops once scene TWO is finished too. What it sees and does goes into its report.
//
//   Autoplay bot({.ads = true, .adsName = "fill", .answerAd = answer});
//   while (!bot.Done()) { bot.BeforeFrame(engine); engine.RunFrame(1 / 60.f); }
//   bot.End(engine);   // closes the report
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/AutoplayPolicy.h"
#include "app/AutoplayReport.h"
#include "app/StickSteering.h"

class GameManager;

namespace engine {
class Engine;
}

namespace app {

class Autoplay {
 public:
  // Answers the open stand-in ad ("reward"); false when none is open.
  using AdAnswerer = std::function<bool(std::string_view answer)>;

  struct Options {
    bool ads = true;      // boosts and ad-paid pads are taken; false: never an ad
    std::string adsName;  // as the report names them: "fill", "nofill", "" (desktop)
    AdAnswerer answerAd;
    // A scene in which nothing could be bought or claimed for this long is given up on.
    double giveUpSeconds = 1200.0;
    // Done once scene TWO is finished; false: goes on playing it (a run of fixed length).
    bool stopWhenFinished = true;
  };

  explicit Autoplay(Options options);

  void BeforeFrame(engine::Engine& engine);
  // Both scenes finished (when told to stop then), or the last one given up on.
  bool Done() const { return done_; }
  // Closes the report at the end of the run.
  void End(engine::Engine& engine);
  const AutoplayReport& Report() const { return report_; }

 private:
  enum class Phase { Walking, Acting };

  void SceneStarted(engine::Engine& engine, double now);
  void Watch(double now);
  void AnswerPopups(engine::Engine& engine, double now);
  void Decide(engine::Engine& engine, double now);
  void Progress(engine::Engine& engine, double now);
  bool Act(engine::Engine& engine, double now);  // true when the errand is over
  bool ActBuy(engine::Engine& engine, double now);
  bool ActClaim(engine::Engine& engine, double now);
  bool ActBoost(double now) const;
  bool ActTravel(engine::Engine& engine, double now);
  void Bought(double now);
  void CheckUnfinishable(const WorldView& view, double now);
  void Finish(const std::string& why);
  bool Click(engine::Engine& engine, const std::string& path);

  Options options_;
  AutoplayPolicy policy_;
  AutoplayReport report_;
  GameManager* scene_ = nullptr;  // the game manager the bot last played with
  int sceneType_ = 0;
  bool done_ = false;

  std::optional<Errand> errand_;
  std::optional<StickSteering> steering_;
  Phase phase_ = Phase::Walking;
  double errandStarted_ = 0.0;
  double errandDeadline_ = 0.0;
  double actStarted_ = 0.0;
  double lastClick_ = -1.0;
  double lastOfferClick_ = -1.0;
  int clicks_ = 0;
  float walletBefore_ = 0.0f;
  engine::Vector3 lastPosition_;
  double lastMoved_ = 0.0;

  // What the last look showed, between looks.
  float cheapest_ = 0.0f;  // the cheapest purchase the bot may make; <0 none
  double lastDeal_ = 0.0;  // the last purchase or claim, or the scene's start
  bool travelDue_ = false;
  double nextCount_ = 0.0;       // the next hourly count of the world
  std::vector<Pickup> pickups_;  // the boost pickups at the last look
  double pickupsAt_ = -1e9;      // game time of that look

  // The world's counters at the last frame.
  double lastTime_ = -1.0;
  float lastGold_ = 0.0f;
  std::map<int, std::size_t> piles_;
  std::map<int, bool> burying_;
  std::map<int, bool> burning_;
  int urns_ = 0;
};

}  // namespace app
