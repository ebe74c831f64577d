/*
 * Turns the state at the end of a run into a short text: time played, scene, wallet, money on the
 * ground and what has been built. The ground money is counted from the world's objects by a
 * separate function and passed in as a plain amount, so the text itself needs only the game data
 * and no world.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "props/Money.h"
#include "props/MoneyCollection.h"
#include "ui/MoneyText.h"

namespace app {
namespace {

std::string CountOf(const std::vector<bool>& built, const char* many) {
  const auto n = std::count(built.begin(), built.end(), true);
  return std::to_string(n) + " of " + std::to_string(built.size()) + " " + many;
}

// A kind with nothing built is left out entirely, so "0 of 4" never appears.
std::string Built(const GameData& data) {
  std::vector<std::string> parts;
  if (std::count(data.ConveyorBeltList.begin(), data.ConveyorBeltList.end(), true) > 0)
    parts.push_back(CountOf(data.ConveyorBeltList, "conveyor belts"));
  if (std::count(data.CemeteryList.begin(), data.CemeteryList.end(), true) > 0)
    parts.push_back(CountOf(data.CemeteryList, "cemeteries"));
  const auto incinerators =
      std::count_if(data.IncineratorList.begin(), data.IncineratorList.end(),
                    [](const GameData::Incinerator& i) { return i.isUnlock; });
  if (incinerators > 0)
    parts.push_back(std::to_string(incinerators) +
                    (incinerators == 1 ? " incinerator" : " incinerators"));
  if (data.isPiggyBank) parts.push_back("the piggy bank");
  if (data.staffOffice.isStaffOffice) parts.push_back("the staff office");
  if (data.bossOffice.isBossOffice) parts.push_back("the boss office");
  if (parts.empty()) return "nothing yet (stand on a pad to pay for what it builds)";
  std::string text = parts.front();
  // Only the last part is joined with "and": three parts read "a, b and c". The return above
  // guarantees a first part.
  for (std::size_t i = 1; i < parts.size(); ++i)
    text += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

}  // namespace

float MoneyOnTheGround(const engine::World& world) {
  int piles = 0;
  // Piles that are inactive, themselves or through a parent, don't count. Each counted pile is
  // worth the same fixed value.
  for (const auto& object : world.Objects())
    if (object->ActiveInHierarchy() && object->GetComponent<Money>()) ++piles;
  return static_cast<float>(piles) * MoneyCollection::kPileValue;
}

std::string RunSummary(const GameData& data, double gameSeconds, SceneType scene,
                       float moneyOnTheGround) {
  std::ostringstream out;
  // Seconds are rounded to the nearest whole, so 59.6 prints as 60. Any scene other than TWO
  // prints as ONE.
  out << "quietacres: played " << std::lround(gameSeconds) << " s of game time in scene "
      << (scene == SceneType::TWO ? "TWO" : "ONE") << ".\n"
      << "  wallet: " << MoneyText::Whole(data.currencyData.gold) << ", and "
      << MoneyText::Whole(moneyOnTheGround) << " in money piles on the ground\n"
      << "  built: " << Built(data) << "\n";
  return out.str();
}

}  // namespace app
