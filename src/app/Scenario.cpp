/*
 * Turns scenario text into a checked list of steps in time order, and turns a step back into words
 * for log lines. Control goes from LoadScenario through ParseScenario and ParseDocument to
 * ParseStep, which hands its one action to ParseAction. The helpers below them report a bad value
 * by throwing Invalid, with the path of the field gathered in `where` on the way down.
 * ParseScenario catches it and returns the message through `error`, so callers see a nullopt and
 * not an exception.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/BoundedRead.h"
#include "platform/engine/Json.h"

namespace app {

namespace {

using engine::JsonValue;

// IsAction admits a key only from this list, and ParseAction needs a branch for each name: one
// added here alone would land in its last branch and be read as an ad answer.
constexpr const char* kActions[] = {"stick", "release", "walk_to", "click", "ad", "tap"};
constexpr const char* kAnswers[] = {"reward", "close", "fail"};

// A parse failure: the message is already the whole line.
struct Invalid {
  std::string message;
};

std::string Found(const JsonValue& v) {
  return std::string("found ") + JsonValue::TypeName(v.GetType());
}

// Text from the file as it may stand in a one-line message: control characters escaped as
// JSON writes them ("\n", "\u0001").
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would fail the >= 0x20
    // test. As unsigned values they pass and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      // Seven bytes are used at most: a backslash, 'u', four hex digits and the terminator.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string q;
  q.append(1, '"').append(Printable(text)).append(1, '"');
  return q;
}

// Uses the stream's default of six significant digits, so 0.12345678 shows as 0.123457. Good
// enough for messages, not for storing a value.
std::string NumberText(double d) {
  std::ostringstream text;
  text << d;
  return text.str();
}

// Refuses NaN and infinity as well as other types. A NaN would get past the "at < 0" test in
// ParseStep, and the sort in ParseDocument needs times that can be ordered.
double Number(const JsonValue& v, const std::string& where, const char* expected) {
  if (!v.IsNumber()) throw Invalid{where + ": expected " + expected + ", " + Found(v)};
  const double d = v.AsDouble();
  if (!std::isfinite(d))
    throw Invalid{where + ": expected " + expected + ", found " + NumberText(d)};
  return d;
}

bool IsAction(std::string_view key) {
  return std::find(std::begin(kActions), std::end(kActions), key) != std::end(kActions);
}

// "name" or "name[i]": a marker, or an entry of a marker array.
void ParseMarker(const std::string& text, const std::string& where, ScenarioStep& step) {
  const std::string bad = where + ": " + Quoted(text) + " is not a marker (name, or name[index])";
  const std::size_t open = text.find('[');
  if (open == std::string::npos) {
    // Without an opening bracket the whole text is the name, so a stray "]" as in "Pos0]" is
    // refused here and not looked up later as a marker.
    if (text.empty() || text.find(']') != std::string::npos) throw Invalid{bad};
    step.marker = text;
    return;
  }
  // There must be a name before the bracket and at least one character inside. For "a[0]" open is
  // 1 and the size 4, so 3 > 3 is false and it passes; for "a[]" 3 > 2 refuses it.
  if (open == 0 || text.back() != ']' || open + 2 > text.size() - 1) throw Invalid{bad};
  std::size_t entry = 0;
  const char* first = text.data() + open + 1;
  const char* last = text.data() + text.size() - 1;
  // Reading into an unsigned type accepts no sign or space, and an index too large for it comes
  // back as an error. The check of `stop` refuses leftovers, as in "a[1x]" or "a[0][1]".
  auto [stop, error] = std::from_chars(first, last, entry);
  if (error != std::errc() || stop != last) throw Invalid{bad};
  step.marker = text.substr(0, open);
  step.markerEntry = entry;
}

// A marker name, "name[i]" or [x, z] (walk_to and tap).
void ParseTarget(const JsonValue& v, const std::string& where, ScenarioStep& step) {
  // Sets either the marker or the point, never both. Describe and the runner test the point first
  // and take the marker when there is none.
  if (v.IsString()) {
    ParseMarker(v.AsString(), where, step);
    return;
  }
  if (!v.IsArray()) throw Invalid{where + ": expected a marker name or [x, z], " + Found(v)};
  const JsonValue::Array& xz = v.AsArray();
  if (xz.size() != 2)
    throw Invalid{where + ": expected [x, z], found " + std::to_string(xz.size()) + " entries"};
  const double x = Number(xz[0], where + "[0]", "a number");
  const double z = Number(xz[1], where + "[1]", "a number");
  // The y of the Vector2 carries the world z: [4.0, -2.5] is stored as x = 4, y = -2.5.
  step.point = engine::Vector2{static_cast<float>(x), static_cast<float>(z)};
}

std::string Text(const JsonValue& v, const std::string& where, const char* expected) {
  if (!v.IsString()) throw Invalid{where + ": expected " + expected + ", " + Found(v)};
  // Found would only name the type here, which is the right one, so the empty string gets its own
  // wording.
  if (v.AsString().empty()) throw Invalid{where + ": expected " + expected + ", found \"\""};
  return v.AsString();
}

// Expects a key that IsAction has accepted, since the last branch takes whatever is left as "ad".
// It sets the kind and only the fields that kind uses; the others keep their defaults.
void ParseAction(const std::string& key, const JsonValue& v, const std::string& where,
                 ScenarioStep& step) {
  if (key == "stick") {
    step.kind = ScenarioStep::Kind::Stick;
    step.angle = static_cast<float>(Number(v, where, "an angle in degrees"));
  } else if (key == "release") {
    step.kind = ScenarioStep::Kind::Release;
    // Only true is valid. False has the right type, so the message names the value instead.
    if (!v.IsBool() || !v.AsBool())
      throw Invalid{where + ": expected true, " +
                    (v.IsBool() ? std::string("found false") : Found(v))};
  } else if (key == "walk_to") {
    step.kind = ScenarioStep::Kind::WalkTo;
    ParseTarget(v, where, step);
  } else if (key == "tap") {
    step.kind = ScenarioStep::Kind::Tap;
    ParseTarget(v, where, step);
  } else if (key == "click") {
    step.kind = ScenarioStep::Kind::Click;
    step.text = Text(v, where, "an interface path");
  } else {
    step.kind = ScenarioStep::Kind::Ad;
    step.text = Text(v, where, "reward, close or fail");
    if (std::find(std::begin(kAnswers), std::end(kAnswers), step.text) == std::end(kAnswers))
      throw Invalid{where + ": " + Quoted(step.text) + " is not an answer (reward, close, fail)"};
  }
}

ScenarioStep ParseStep(const JsonValue& v, std::size_t index) {
  // Each level adds to this prefix, so a bad z in the third step is reported at
  // "steps[2].walk_to[1]".
  const std::string where = "steps[" + std::to_string(index) + "]";
  if (!v.IsObject()) throw Invalid{where + ": expected an object, " + Found(v)};
  ScenarioStep step;
  // Recorded before ParseDocument sorts the steps, so later log lines still point to the place in
  // the file.
  step.index = index;
  const JsonValue* at = v.Find("at");
  if (!at) throw Invalid{where + ".at: missing (the game second the step runs at)"};
  step.at = Number(*at, where + ".at", "game seconds");
  if (step.at < 0.0) throw Invalid{where + ".at: must be 0 or more, found " + NumberText(step.at)};

  std::string action;
  for (const auto& [key, value] : v.AsObject()) {
    // "at" was read above. A "comment" may hold a value of any type and is ignored.
    if (key == "at" || key == "comment") continue;
    if (!IsAction(key))
      throw Invalid{
          where + "." + Printable(key) +
          ": unknown field (a step has at and one of stick, release, walk_to, click, ad, tap)"};
    // Both actions would write into the same step and the second would overwrite the kind, so a
    // step with "stick" and "click" is refused.
    if (!action.empty())
      throw Invalid{where + ": two actions (" + action + " and " + key +
                    "); a step does one thing"};
    action = key;
    ParseAction(key, value, where + "." + key, step);
  }
  if (action.empty())
    throw Invalid{where + ": no action (one of stick, release, walk_to, click, ad, tap)"};
  return step;
}

Scenario ParseDocument(const JsonValue& doc) {
  if (!doc.IsObject()) throw Invalid{"expected an object with \"steps\", " + Found(doc)};
  // Unknown fields are looked for first, so a misspelt "step" is named as such and not reported as
  // a missing "steps". An empty list is valid and gives a scenario without steps.
  for (const auto& [key, value] : doc.AsObject())
    if (key != "steps" && key != "comment")
      throw Invalid{Printable(key) + ": unknown field (a scenario has \"steps\")"};
  const JsonValue* steps = doc.Find("steps");
  if (!steps) throw Invalid{"steps: missing"};
  if (!steps->IsArray()) throw Invalid{"steps: expected a list, " + Found(*steps)};
  Scenario scenario;
  const JsonValue::Array& list = steps->AsArray();
  for (std::size_t i = 0; i < list.size(); ++i) scenario.steps.push_back(ParseStep(list[i], i));
  // The runner stops at the first step that is not yet due, so times must ascend. Steps at 2, 1
  // and 1 come out as file entries 1, 2, 0.
  std::stable_sort(scenario.steps.begin(), scenario.steps.end(),
                   [](const ScenarioStep& a, const ScenarioStep& b) { return a.at < b.at; });
  return scenario;
}

// The names are the keys of the file format. With no default case, a compiler can warn when a new
// kind is not handled.
const char* KindName(ScenarioStep::Kind kind) {
  switch (kind) {
    case ScenarioStep::Kind::Stick: return "stick";
    case ScenarioStep::Kind::Release: return "release";
    case ScenarioStep::Kind::WalkTo: return "walk_to";
    case ScenarioStep::Kind::Click: return "click";
    case ScenarioStep::Kind::Ad: return "ad";
    case ScenarioStep::Kind::Tap: return "tap";
  }
  return "?";
}

}  // namespace

std::string ScenarioStep::Describe() const {
  std::string d = "steps[" + std::to_string(index) + "] " + KindName(kind);
  switch (kind) {
    case Kind::Stick: {
      std::ostringstream angleText;
      angleText << angle;
      return d + " " + angleText.str();
    }
    case Kind::Release: return d;
    case Kind::WalkTo:
    case Kind::Tap: {
      // A point prints in the stream's short form, so [1.5, 7.0] reads "[1.5, 7]".
      if (point) {
        std::ostringstream xz;
        xz << " [" << point->x << ", " << point->y << "]";
        return d + xz.str();
      }
      std::string name = marker;
      if (markerEntry) name += "[" + std::to_string(*markerEntry) + "]";
      return d + " " + Quoted(name);
    }
    case Kind::Click:
    case Kind::Ad: return d + " " + Quoted(text);
  }
  return d;
}

std::optional<Scenario> ParseScenario(std::string_view text, std::string& error) {
  std::string parseError;
  std::optional<JsonValue> doc = engine::Json::Parse(text, parseError);
  if (!doc) {
    error = "not JSON: " + parseError;
    return std::nullopt;
  }
  // `error` is written only on failure. Exceptions other than Invalid, such as running out of
  // memory, pass through.
  try {
    return ParseDocument(*doc);
  } catch (const Invalid& invalid) {
    error = invalid.message;
    return std::nullopt;
  }
}

std::optional<Scenario> LoadScenario(const std::string& file, std::string& error) {
  std::error_code ec;
  // On Linux a directory can be opened for reading and fails only later, so it is named first. The
  // error_code form does not throw; a missing file gives false and is left to the read below to
  // report.
  if (std::filesystem::is_directory(file, ec)) {
    error = "is a directory, not a file";
    return std::nullopt;
  }
  const std::optional<std::string> text =
      engine::ReadFileBounded(file, engine::kMaxInputBytes, error);
  if (!text) {
    error = "cannot be read: " + error;
    return std::nullopt;
  }
  return ParseScenario(*text, error);
}

}  // namespace app
