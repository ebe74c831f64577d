/*
 * Turns scene, task and coin figures into the text maps that analytics events carry. The small
 * converters write numbers, scene and task as strings, and the map builders pair those strings
 * with the fixed keys. No state is kept, so the calls need no order.
 */
#include "services/AnalyticsEvents.h"

#include <charconv>

namespace AnalyticsEvents {

namespace {
std::string S(std::string_view v) { return std::string(v); }
}  // namespace

std::string Number(float value) {
  // 64 characters hold every finite float in this form: the largest has 39 digits before the
  // point, and the tiniest need fewer than 50 characters.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return std::to_string(value);
  return std::string(buffer, result.ptr);
}

std::string Number(int value) { return std::to_string(value); }

// Integer division drops the remainder towards zero before the multiplication: 7 gives 0 and -15
// gives -10.
int AwardTens(int award) { return award / 10 * 10; }

std::string TaskLabel(std::string_view taskName, int maxValue) {
  return S(taskName) + Number(maxValue);
}

// Every scene other than TWO is reported as "1".
std::string LevelMode(SceneType scene) { return scene == SceneType::TWO ? "2" : "1"; }

Values Empty() { return {{"", ""}}; }

Values LevelStart(SceneType scene, std::string_view unlock) {
  return {{S(kLevelMode), LevelMode(scene)}, {S(kLevelUnlock), S(unlock)}};
}

Values CoinSpend(std::string_view mission, std::string_view value, std::string_view source) {
  return {{S(kLevelMission), S(mission)},
          {S(kCoinSpendValue), S(value)},
          {S(kCoinGainSource), S(source)}};
}

Values CoinGain(std::string_view mission, std::string_view value, std::string_view source) {
  return {{S(kLevelMission), S(mission)},
          {S(kCoinGainValue), S(value)},
          {S(kCoinGainSource), S(source)}};
}

Values CompleteMission(std::string_view taskName, int maxValue) {
  return {{S(taskName), TaskLabel(taskName, maxValue)}};
}

Values LevelPass(SceneType scene, float levelTime) {
  return {{S(kLevelMode), LevelMode(scene)}, {S(kLevelTime), Number(levelTime)}};
}

Values AdScene(std::string_view scene) { return {{S(kAdScene), S(scene)}}; }

}  // namespace AnalyticsEvents
