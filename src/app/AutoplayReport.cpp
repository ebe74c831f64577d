/*
 * Records what the bot reports during a run and turns it into a JSON and a Markdown report. Frame
 * moves the clock: it closes the minutes that have passed, then books the frame's time into the
 * open one. Earned and Bought share one time of last progress, and a gap longer than the stall
 * limit becomes a stall once progress resumes. End closes the last gap and the open minute, so it
 * belongs before Json, Markdown or Write. RecentIncomePerMinute is read while the run is still
 * going, to weigh the bot's next errand.
 */
#include "app/AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Json.h"

namespace app {

namespace {

using engine::JsonValue;

constexpr int kIncomeWindow = 3;  // whole minutes the policy's income estimate looks back

// Rounds to whole seconds first, so 3725.4 becomes 1:02:05. Hours are not wrapped at 24.
std::string Clock(double seconds) {
  const long s = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// JSON has no notation for infinity or NaN, so such values are written as 0.
JsonValue Number(double v) { return JsonValue::Double(std::isfinite(v) ? v : 0.0); }

}  // namespace

void AutoplayReport::Frame(double now, double dt, int scene, float gold, bool walking,
                           bool affordable, const std::string& activity) {
  while (now >= minuteEnds_) CloseMinute();
  current_.scene = scene;
  current_.gold = gold;
  if (walking) current_.walking += dt;
  if (!affordable) current_.nothingAffordable += dt;
  timeSpent_[activity] += dt;
  lastActivity_ = activity;
  lastScene_ = scene;
  endTime_ = now;
}

// The minute's number is its index in minutes_. Scene and gold carry over, so a minute that no
// frame fell into still shows the last known state, while the sums start afresh.
void AutoplayReport::CloseMinute() {
  current_.minute = static_cast<int>(minutes_.size());
  minutes_.push_back(current_);
  const Minute last = current_;
  current_ = Minute{};
  current_.scene = last.scene;
  current_.gold = last.gold;
  minuteEnds_ += 60.0;
}

void AutoplayReport::Earned(double now, float money) {
  // The negated comparison also turns away NaN, for which every ordering test is false. One such
  // value would spoil the minute's sum for good.
  if (!(money > 0.0f) || !std::isfinite(money)) return;
  current_.income += money;
  // Has to run before lastProgress_ moves. The activity noted is the one from the latest Frame
  // call, which is what the bot was doing during the gap.
  if (now - lastProgress_ > kStallSeconds)
    stalls_.push_back({lastProgress_, now, lastScene_, lastActivity_});
  lastProgress_ = now;
}

// A purchase counts as progress just as earned money does. The time is read before the record is
// moved into the list.
void AutoplayReport::Bought(PurchaseRecord purchase) {
  if (purchase.time - lastProgress_ > kStallSeconds)
    stalls_.push_back({lastProgress_, purchase.time, purchase.scene, lastActivity_});
  lastProgress_ = purchase.time;
  purchases_.push_back(std::move(purchase));
}

void AutoplayReport::MissionClaimed(double now) {
  missionsClaimed_ += 1;
  // Passed on at each claim; Milestone keeps the first time and ignores the rest.
  Milestone("first mission claimed", now);
}

// The first time given for a name stays. The bot can therefore report the same milestone at every
// decision without shifting it.
void AutoplayReport::Milestone(const std::string& name, double now) {
  for (const auto& [seen, at] : milestones_)
    if (seen == name) return;
  milestones_.emplace_back(name, now);
}

// Returns -1 for a milestone not reached, since 0 is a valid game time. The name must match the
// recorded text exactly.
double AutoplayReport::MilestoneTime(const std::string& name) const {
  for (const auto& [seen, at] : milestones_)
    if (seen == name) return at;
  return -1.0;
}

// The bot may give the same reason at every decision once a scene is stuck, so repeats are
// dropped.
void AutoplayReport::Unfinishable(const std::string& why) {
  if (std::find(unfinishable_.begin(), unfinishable_.end(), why) == unfinishable_.end())
    unfinishable_.push_back(why);
}

void AutoplayReport::Note(const std::string& line) {
  // Repeated lines and anything beyond 200 notes are dropped silently, which keeps a long run's
  // report readable.
  if (notes_.size() < 200 && std::find(notes_.begin(), notes_.end(), line) == notes_.end())
    notes_.push_back(line);
}

void AutoplayReport::End(double now, std::vector<std::string> neverBought, bool finished) {
  endTime_ = now;
  if (now - lastProgress_ > kStallSeconds)
    stalls_.push_back({lastProgress_, now, lastScene_, lastActivity_ + " (until the end)"});
  lastProgress_ = now;
  // A begun minute is kept if the bot walked or earned in it. It is also kept when no minute was
  // closed, so even a very short run has one entry.
  if (current_.walking > 0.0 || current_.income > 0.0 || minutes_.empty()) {
    current_.minute = static_cast<int>(minutes_.size());
    minutes_.push_back(current_);
    current_ = Minute{};
  }
  neverBought_ = std::move(neverBought);
  finished_ = finished;
}

void AutoplayReport::Counts(const std::string& when,
                            std::vector<std::pair<std::string, double>> counts) {
  counts_.emplace_back(when, std::move(counts));
}

// Averages up to three closed minutes: incomes of 30, 60, 90 and 120 give (60 + 90 + 120) / 3 =
// 90. The open minute is left out because its partial sum would pull the average down. Only before
// the first minute closes does its income so far stand in.
float AutoplayReport::RecentIncomePerMinute() const {
  if (minutes_.empty()) return current_.income;
  // Capping n at the size keeps the unsigned subtraction below from wrapping around.
  const std::size_t n = std::min<std::size_t>(kIncomeWindow, minutes_.size());
  float sum = 0.0f;
  for (std::size_t i = minutes_.size() - n; i < minutes_.size(); ++i) sum += minutes_[i].income;
  return sum / static_cast<float>(n);
}

std::string AutoplayReport::Json() const {
  JsonValue purchases = JsonValue::MakeArray();
  for (const PurchaseRecord& p : purchases_) {
    JsonValue e = JsonValue::MakeObject();
    e.Set("time", Number(p.time));
    e.Set("scene", JsonValue::String(p.scene == 1 ? "TWO" : "ONE"));
    e.Set("name", JsonValue::String(p.name));
    e.Set("kind", JsonValue::String(p.kind));
    e.Set("price", Number(p.price));
    e.Set("paidBefore", Number(p.paidBefore));
    e.Set("byAd", JsonValue::Bool(p.byAd));
    e.Set("walletBefore", Number(p.walletBefore));
    purchases.Push(std::move(e));
  }
  JsonValue minutes = JsonValue::MakeArray();
  for (const Minute& m : minutes_) {
    JsonValue e = JsonValue::MakeObject();
    e.Set("minute", JsonValue::Int(m.minute));
    e.Set("scene", JsonValue::String(m.scene == 1 ? "TWO" : "ONE"));
    e.Set("gold", Number(m.gold));
    e.Set("incomePerMinute", Number(m.income));
    e.Set("coffinsLaid", JsonValue::Int(m.coffinsLaid));
    e.Set("burials", JsonValue::Int(m.burials));
    e.Set("cremations", JsonValue::Int(m.cremations));
    e.Set("familiesServed", JsonValue::Int(m.families));
    // Share of a full minute: 45 seconds of walking give 0.75. A last minute cut short is divided
    // by 60 as well.
    e.Set("walkingShare", Number(m.walking / 60.0));
    e.Set("nothingAffordableSeconds", Number(m.nothingAffordable));
    minutes.Push(std::move(e));
  }
  JsonValue spent = JsonValue::MakeObject();
  for (const auto& [activity, seconds] : timeSpent_) spent.Set(activity, Number(seconds));
  JsonValue milestones = JsonValue::MakeObject();
  for (const auto& [name, at] : milestones_) milestones.Set(name, Number(at));
  JsonValue stalls = JsonValue::MakeArray();
  for (const Stall& s : stalls_) {
    JsonValue e = JsonValue::MakeObject();
    e.Set("from", Number(s.from));
    e.Set("to", Number(s.to));
    e.Set("scene", JsonValue::String(s.scene == 1 ? "TWO" : "ONE"));
    e.Set("doing", JsonValue::String(s.doing));
    stalls.Push(std::move(e));
  }
  auto texts = [](const std::vector<std::string>& lines) {
    JsonValue a = JsonValue::MakeArray();
    for (const std::string& l : lines) a.Push(JsonValue::String(l));
    return a;
  };
  JsonValue world = JsonValue::MakeObject();
  for (const auto& [when, counts] : counts_) {
    JsonValue at = JsonValue::MakeObject();
    for (const auto& [name, value] : counts) at.Set(name, Number(value));
    world.Set(when, std::move(at));
  }
  JsonValue doc = JsonValue::MakeObject();
  // Written as given, so it may be empty; Markdown puts that case into words.
  doc.Set("ads", JsonValue::String(ads_));
  doc.Set("gameSeconds", Number(endTime_));
  doc.Set("finished", JsonValue::Bool(finished_));
  doc.Set("missionsClaimed", JsonValue::Int(missionsClaimed_));
  doc.Set("milestones", std::move(milestones));
  doc.Set("purchases", std::move(purchases));
  doc.Set("minutes", std::move(minutes));
  doc.Set("timeSpent", std::move(spent));
  doc.Set("stalls", std::move(stalls));
  doc.Set("unfinishable", texts(unfinishable_));
  doc.Set("neverBought", texts(neverBought_));
  doc.Set("notes", texts(notes_));
  doc.Set("world", std::move(world));
  return engine::Json::Print(doc, 1) + "\n";
}

std::string AutoplayReport::Markdown() const {
  std::ostringstream md;
  md << "# Autoplay balance report\n\n";
  md << "- ads: " << (ads_.empty() ? "granted at once (desktop)" : ads_) << "\n";
  md << "- game time played: " << Clock(endTime_) << "\n";
  md << "- finished: " << (finished_ ? "yes" : "no") << "\n";
  md << "- purchases: " << purchases_.size() << ", missions claimed: " << missionsClaimed_
     << "\n\n";

  md << "## Milestones\n\n| milestone | game time |\n|---|---|\n";
  for (const auto& [name, at] : milestones_) md << "| " << name << " | " << Clock(at) << " |\n";

  md << "\n## Scenes\n\n| scene | started | last purchase | ended |\n|---|---|---|---|\n";
  for (const int sceneIndex : {0, 1}) {
    const char* scene = sceneIndex == 1 ? "TWO" : "ONE";
    // These names are put together to match the milestones the bot records, such as "scene ONE
    // started". A change of wording there must be made here too.
    const double started = MilestoneTime(std::string("scene ") + scene + " started");
    if (started < 0.0) continue;
    // Purchases are stored as they happen, so the last match is the latest one in the scene.
    double last = -1.0;
    for (const PurchaseRecord& p : purchases_)
      if (p.scene == sceneIndex) last = p.time;
    double ended = MilestoneTime(std::string("scene ") + scene + " finished");
    std::string how = "finished";
    // Being finished takes precedence; the give-up milestone is looked up only without it.
    if (ended < 0.0) {
      ended = MilestoneTime(std::string("scene ") + scene + " as far as it goes");
      how = "as far as it goes";
    }
    md << "| " << scene << " | " << Clock(started) << " | " << (last < 0 ? "-" : Clock(last))
       << " | " << (ended < 0 ? std::string("not yet") : Clock(ended) + " (" + how + ")") << " |\n";
  }

  md << "\n## Waits\n\n";
  double longestWait = 0.0;
  std::string longestBefore;
  // Starts at 0, so the time up to the first purchase counts as a wait. Purchases at 40, 100 and
  // 400 seconds give a longest wait of 300, before the third. The time after the last purchase is
  // not counted.
  double from = 0.0;
  for (const PurchaseRecord& p : purchases_) {
    if (p.time - from > longestWait) {
      longestWait = p.time - from;
      longestBefore = std::string(p.scene ? "TWO: " : "ONE: ") + p.name;
    }
    from = p.time;
  }
  md << "The longest wait between two purchases: " << Clock(longestWait) << " (before "
     << (longestBefore.empty() ? "nothing" : longestBefore) << ").\n\n";
  // The two minutes in these sentences are fixed text and have to agree with kStallSeconds.
  if (stalls_.empty()) {
    md << "No stretch of more than two minutes without earning or buying anything.\n";
  } else {
    md << "Stretches of more than two minutes without earning or buying anything:\n\n"
          "| from | to | scene | the bot was |\n|---|---|---|---|\n";
    for (const Stall& s : stalls_)
      md << "| " << Clock(s.from) << " | " << Clock(s.to) << " | " << (s.scene ? "TWO" : "ONE")
         << " | " << s.doing << " |\n";
  }

  md << "\n## Payback\n\n";
  // Payback of a purchase: its price over the income of the minute after it.
  double slowest = -1.0;
  std::string slowestName;
  for (const PurchaseRecord& p : purchases_) {
    // The purchase's own minute mixes income from before and after, so its neighbours are
    // compared: a purchase at 130 seconds falls in minute 2, which sets minute 3 against minute 1.
    const std::size_t m = static_cast<std::size_t>(p.time / 60.0) + 1;
    // A purchase near the end of the run has no following minute to measure, and one without a
    // price has nothing to pay back.
    if (m >= minutes_.size() || p.price <= 0.0f) continue;
    // A purchase in minute 0 has no minute before it, so its earlier income is taken as 0.
    const float before = m >= 2 ? minutes_[m - 2].income : 0.0f;
    const float gain = minutes_[m].income - before;
    // Without a rise there is no payback time, and dividing by the gain would give a negative or
    // infinite one.
    if (gain <= 0.0f) continue;
    // A price of 240 with income going from 50 to 80 a minute pays back in 240 / 30 = 8 minutes.
    const double minutesToPay = p.price / gain;
    if (minutesToPay > slowest) {
      slowest = minutesToPay;
      slowestName = p.name;
    }
  }
  if (slowest < 0.0)
    md << "No purchase raised the income measurably.\n";
  else
    md << "The slowest purchase to pay back (price over the income it added the minute after): "
       << slowestName << ", about " << std::lround(slowest) << " minutes.\n";

  md << "\n## Where the player's time went\n\n| activity | share |\n|---|---|\n";
  double total = 0.0;
  for (const auto& [a, s] : timeSpent_) total += s;
  // Each share is rounded on its own, so the column may not add up to exactly 100. With no time
  // recorded, the shares are 0 instead of a division by zero.
  for (const auto& [a, s] : timeSpent_)
    md << "| " << a << " | " << std::lround(total > 0 ? 100.0 * s / total : 0.0) << " % |\n";

  md << "\n## Never bought\n\n";
  if (neverBought_.empty()) md << "Everything was bought.\n";
  for (const std::string& n : neverBought_) md << "- " << n << "\n";
  if (!unfinishable_.empty()) {
    md << "\n## Why the game cannot be finished\n\n";
    for (const std::string& u : unfinishable_) md << "- " << u << "\n";
  }
  if (!notes_.empty()) {
    md << "\n## Notes of the bot\n\n";
    for (const std::string& n : notes_) md << "- " << n << "\n";
  }
  if (!counts_.empty()) {
    md << "\n## What the world held\n\n| | ";
    for (const auto& [when, counts] : counts_) md << when << " | ";
    md << "\n|---|";
    for (std::size_t i = 0; i < counts_.size(); ++i) md << "---|";
    md << "\n";
    // Row names come from the first set of counts and the other sets are matched by position, so
    // every set must list the same things in the same order. A shorter set leaves its cells blank.
    for (std::size_t row = 0; row < counts_.front().second.size(); ++row) {
      md << "| " << counts_.front().second[row].first << " | ";
      for (const auto& [when, counts] : counts_)
        md << (row < counts.size() ? std::to_string(std::lround(counts[row].second)) : "") << " | ";
      md << "\n";
    }
  }
  md << "\n## Purchases\n\n| game time | scene | purchase | price | paid before | wallet before |\n"
        "|---|---|---|---|---|---|\n";
  // The price is the full one, with what was paid earlier beside it: a pad of 500 with 200 still
  // owed shows 500 and 300.
  for (const PurchaseRecord& p : purchases_)
    md << "| " << Clock(p.time) << " | " << (p.scene ? "TWO" : "ONE") << " | " << p.name
       << (p.byAd ? " (ad)" : "") << " | " << std::lround(p.price) << " | "
       << std::lround(p.paidBefore) << " | " << std::lround(p.walletBefore) << " |\n";
  return md.str();
}

// Returns false and fills error at the first failure; a report.json already written stays in place
// if report.md then fails. Missing parent directories are made, and a directory that already
// exists is no error.
bool AutoplayReport::Write(const std::string& dir, std::string& error) const {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot make " + dir + ": " + ec.message();
    return false;
  }
  for (const auto& [name, text] : {std::pair{"report.json", Json()}, {"report.md", Markdown()}}) {
    const std::filesystem::path file = std::filesystem::path(dir) / name;
    // Binary mode keeps line ends as they are on every platform, and truncation replaces the
    // report of an earlier run.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Tested after the write, which also catches a file that could not be opened.
    if (!out) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace app
