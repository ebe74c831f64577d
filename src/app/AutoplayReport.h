#pragma once
// The balance record of an autoplayed game: every purchase with its game time, price and the
// wallet before it; each minute's gold, income, coffins laid, burials, cremations, families
// served, walking share and time with nothing affordable; where the player's time went; the
// milestones; every stretch of more than two minutes in which nothing was earned or bought;
// and the reasons a scene could not be finished. Written as report.json and report.md into a
// folder (the plots are drawn from report.json by scripts/plot-report).
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace app {

class AutoplayReport {
 public:
  static constexpr double kStallSeconds = 120.0;  // a stretch longer than this is a dead end

  struct PurchaseRecord {
    double time = 0.0;
    int scene = 0;
    std::string name;
    std::string kind;
    float price = 0.0f;       // the whole price (0 for an ad-paid pad)
    float paidBefore = 0.0f;  // of it, paid into the pad before (walking over it)
    bool byAd = false;
    float walletBefore = 0.0f;
  };
  struct Minute {
    int minute = 0;
    int scene = 0;
    float gold = 0.0f;
    float income = 0.0f;  // money earned in this minute
    int coffinsLaid = 0, burials = 0, cremations = 0, families = 0;
    double walking = 0.0;            // seconds the stick was held
    double nothingAffordable = 0.0;  // seconds something was for sale but nothing within the wallet
  };
  struct Stall {
    double from = 0.0, to = 0.0;
    int scene = 0;
    std::string doing;  // what the bot was trying meanwhile
  };

  explicit AutoplayReport(std::string ads) : ads_(std::move(ads)) {}

  // One frame of `dt` game seconds at game time `now`.
  void Frame(double now, double dt, int scene, float gold, bool walking, bool affordable,
             const std::string& activity);
  void Earned(double now, float money);
  void Laid(int coffins) { current_.coffinsLaid += coffins; }
  void Buried() { current_.burials += 1; }
  void Cremated() { current_.cremations += 1; }
  void Served(int families) { current_.families += families; }
  void Bought(PurchaseRecord purchase);
  void MissionClaimed(double now);
  void Milestone(const std::string& name, double now);  // the first time only
  void Unfinishable(const std::string& why);            // once per reason
  void Note(const std::string& line);                   // faults the bot worked round
  void End(double now, std::vector<std::string> neverBought, bool finished);
  // What the world holds at a moment ("start", "end"), by name.
  void Counts(const std::string& when, std::vector<std::pair<std::string, double>> counts);

  // Income of the last few whole minutes, a minute's worth (the policy's estimate).
  float RecentIncomePerMinute() const;
  const std::vector<PurchaseRecord>& Purchases() const { return purchases_; }
  const std::vector<Minute>& Minutes() const { return minutes_; }
  const std::vector<Stall>& Stalls() const { return stalls_; }
  int MissionsClaimed() const { return missionsClaimed_; }
  double MilestoneTime(const std::string& name) const;  // -1 when not reached
  bool Finished() const { return finished_; }

  std::string Json() const;
  std::string Markdown() const;
  // Writes report.json and report.md into dir (made when missing); false with why.
  bool Write(const std::string& dir, std::string& error) const;

 private:
  void CloseMinute();

  std::string ads_;
  std::vector<PurchaseRecord> purchases_;
  std::vector<Minute> minutes_;
  Minute current_;
  double minuteEnds_ = 60.0;
  std::vector<Stall> stalls_;
  double lastProgress_ = 0.0;
  std::string lastActivity_;
  std::map<std::string, double> timeSpent_;  // seconds by activity
  std::vector<std::pair<std::string, double>> milestones_;
  std::vector<std::string> unfinishable_;
  std::vector<std::string> notes_;
  std::vector<std::string> neverBought_;
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, double>>>> counts_;
  int missionsClaimed_ = 0;
  double endTime_ = 0.0;
  bool finished_ = false;
  int lastScene_ = 0;
};

}  // namespace app
