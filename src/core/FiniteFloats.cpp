/*
 * Finds plain float members of a game record that are infinite or NaN, and replaces them with
 * their last finite values. The record's Reflect leads a visitor through its members: FiniteCheck
 * gives a quick yes or no, and FloatWalker also knows the path of each float it meets.
 * KeepLastFinite joins the two, matching floats of the current and the last saved record by path,
 * which works because both walks number and name members alike. BoundedMoney is a separate clamp
 * for single amounts.
 */
#include "core/FiniteFloats.h"

#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "core/MyDebug.h"
#include "platform/engine/FieldVisitor.h"

namespace {

// Walks a record as a writer does and hands every float to a callback with its path. The
// path is only made into text when the callback asks for it (the rare case of a bad value).
class FloatWalker final : public engine::FieldVisitor {
 public:
  using OnFloat = std::function<void(FloatWalker&, float&)>;
  explicit FloatWalker(OnFloat onFloat) : onFloat_(std::move(onFloat)) {}

  // Joins the open levels with dots and writes a nameless level as its number: the names "list",
  // "" and "x" with index 2 in the middle give "list.2.x".
  std::string Path() const {
    std::string path;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (i > 0) path.push_back('.');
      if (names_[i].empty())
        path += std::to_string(indexes_[i]);
      else
        path.append(names_[i]);
    }
    return path;
  }

  bool Reading() const override { return false; }
  void Value(std::string_view, bool&) override { Step(); }
  // Members that are not floats are still counted, or the floats after them in a list would get
  // wrong numbers.
  void Value(std::string_view, int&) override { Step(); }
  void Value(std::string_view name, float& v) override {
    // The float's own name is on the path only between Enter and Leave, so the callback must ask
    // for the path while it runs.
    Enter(name);
    onFloat_(*this, v);
    Leave();
  }
  void Value(std::string_view, std::string&) override { Step(); }
  void Value(std::string_view, engine::Vector3&) override { Step(); }
  void Value(std::string_view, engine::Quaternion&) override { Step(); }
  void Value(std::string_view, engine::Color&) override { Step(); }
  void Object(std::string_view, engine::GameObject*&) override { Step(); }
  bool BeginRecord(std::string_view name) override { return Enter(name); }
  void EndRecord() override { Leave(); }
  bool BeginList(std::string_view name, std::size_t&) override { return Enter(name); }
  void EndList() override { Leave(); }
  bool BeginMap(std::string_view name, std::vector<std::string>&) override { return Enter(name); }
  void EndMap() override { Leave(); }
  bool BeginNullable(std::string_view name, bool&) override { return Enter(name); }
  void EndNullable() override { Leave(); }

 private:
  // Inside a list the members have no names: they are counted instead.
  void Step() {
    if (!child_.empty()) ++child_.back();
  }
  bool Enter(std::string_view name) {
    // Takes this member's number and advances the parent's counter, so it must precede the push of
    // a new counter. The third member of a list gets 2, and its own children start at 0.
    const int index = child_.empty() ? 0 : child_.back()++;
    // Only a view is stored, so the name's text must live until the matching Leave.
    names_.push_back(name);
    indexes_.push_back(index);
    child_.push_back(0);
    return true;
  }
  void Leave() {
    names_.pop_back();
    indexes_.pop_back();
    child_.pop_back();
  }

  OnFloat onFloat_;
  std::vector<std::string_view> names_;
  std::vector<int> indexes_;
  std::vector<int> child_;  // members seen so far at each depth
};

// Only asks whether every float is finite: no paths, nothing allocated (it runs on every
// save).
class FiniteCheck final : public engine::FieldVisitor {
 public:
  bool allFinite = true;

  bool Reading() const override { return false; }
  void Value(std::string_view, bool&) override {}
  void Value(std::string_view, int&) override {}
  // One bad value keeps the flag false for the rest of the walk, so each check needs a new
  // visitor.
  void Value(std::string_view, float& v) override { allFinite = allFinite && std::isfinite(v); }
  void Value(std::string_view, std::string&) override {}
  void Value(std::string_view, engine::Vector3&) override {}
  void Value(std::string_view, engine::Quaternion&) override {}
  void Value(std::string_view, engine::Color&) override {}
  void Object(std::string_view, engine::GameObject*&) override {}
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}
  bool BeginList(std::string_view, std::size_t&) override { return true; }
  void EndList() override {}
  bool BeginMap(std::string_view, std::vector<std::string>&) override { return true; }
  void EndMap() override {}
  bool BeginNullable(std::string_view, bool&) override { return true; }
  void EndNullable() override {}
};

std::map<std::string, float> FloatsByPath(GameData& record) {
  std::map<std::string, float> floats;
  FloatWalker walker([&floats](FloatWalker& w, float& v) { floats.emplace(w.Path(), v); });
  record.Reflect(walker);
  return floats;
}

}  // namespace

std::string FiniteFloats::FirstNonFinite(GameData& record) {
  std::string first;
  FloatWalker walker([&first](FloatWalker& w, float& v) {
    // An empty string doubles as "none found yet": the walk goes on to the end, but only the first
    // bad path is kept.
    if (first.empty() && !std::isfinite(v)) first = w.Path();
  });
  record.Reflect(walker);
  return first;
}

bool FiniteFloats::AllFinite(GameData& record) {
  FiniteCheck check;
  record.Reflect(check);
  return check.allFinite;
}

int FiniteFloats::KeepLastFinite(GameData& record, GameData* lastSaved) {
  // A record with finite floats ends here, before any path or map is built.
  if (AllFinite(record)) return 0;
  // Without a last saved record the map is empty, so each bad float becomes 0.
  const std::map<std::string, float> last =
      lastSaved ? FloatsByPath(*lastSaved) : std::map<std::string, float>{};
  int replaced = 0;
  FloatWalker walker([&](FloatWalker& w, float& v) {
    if (std::isfinite(v)) return;
    const std::string path = w.Path();
    auto it = last.find(path);
    // If the last save held 250 at this path, a NaN becomes 250; if the path is absent there, or
    // its value is not finite either, it becomes 0.
    const float kept = it != last.end() && std::isfinite(it->second) ? it->second : 0.0f;
    MyDebug::Log("The saved game's " + path + " is not a finite number (" + std::to_string(v) +
                 "); the last finite value " + std::to_string(kept) + " is saved instead.");
    // Writes through the reference into the record itself, after the message has used the bad
    // value.
    v = kept;
    ++replaced;
  });
  record.Reflect(walker);
  return replaced;
}

float FiniteFloats::BoundedMoney(float amount) {
  // Must come first: fmin and fmax ignore a NaN operand, so the clamp below would turn NaN into
  // kMoneyLimit. Infinities need no such test, as they are clamped to the limit of their sign.
  if (std::isnan(amount)) return 0.0f;
  return std::fmax(-kMoneyLimit, std::fmin(kMoneyLimit, amount));
}
