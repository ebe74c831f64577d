/*
 * Gives a test game a full set of anchor positions. Anchors the level already placed are kept;
 * Single fills a null pointer and Row extends a list that is too short, both through Marker, which
 * creates a named object under the point manager. StartOnYard does this between building the game
 * and running its first frame, so that frame already finds the anchors.
 */
#include "support/YardAnchors.h"

#include <utility>

#include <string>
#include <vector>

#include "core/PointManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace testing_support {
namespace {

engine::Transform* Marker(PointManager& points, const std::string& name, engine::Vector3 at) {
  engine::GameObject& marker = engine::GameObject::Create(name, &points.transform());
  marker.transform().SetPosition(at);
  return &marker.transform();
}

// The field is a reference to the manager's own pointer, so the assignment lands in the manager.
void Single(PointManager& points, engine::Transform*& field, const char* name, engine::Vector3 at) {
  if (!field) field = Marker(points, name, at);
}

void Row(PointManager& points, std::vector<engine::Transform*>& field, const char* name,
         std::size_t count, engine::Vector3 first, engine::Vector3 step) {
  // Counting starts at the entries already there, and a new marker keeps the place of its index:
  // with three plots set, the next is Tombstone3 at x = 10 + 4 * 3 = 22. A row that is long enough
  // is left alone.
  for (std::size_t i = field.size(); i < count; ++i) {
    const float k = static_cast<float>(i);
    field.push_back(Marker(points, name + std::to_string(i),
                           {first.x + step.x * k, first.y, first.z + step.z * k}));
  }
}

}  // namespace

void LayOutAnchors(PointManager& points) {
  Single(points, points.m_BirthPoint, "BirthPoint", {0, 0, 0});
  Single(points, points.staffOfficePoint, "StaffOffice", {-20, 0, -20});
  Single(points, points.bossOfficePoint, "BossOffice", {-30, 0, -20});
  Single(points, points.PiggyBankPos, "PiggyBank", {20, 0, -20});
  Single(points, points.PiggyBankUIPos, "PiggyBankUI", {20, 0, -14});
  Single(points, points.NewbieMoneypos, "NewbieMoney", {-6, 0, 6});
  Single(points, points.IncineratorMoneyPos, "IncineratorMoney", {30, 0, 10});
  Single(points, points.m_BalanceCarPos, "BalanceCar", {-10, 0, -10});
  Single(points, points.m_CoffinBuffPos, "CoffinBuff", {-12, 0, -10});
  Single(points, points.m_WitchHatPos, "WitchHat", {-14, 0, -10});
  Single(points, points.m_Doktor_ADPos, "Doktor", {-16, 0, -10});
  // Fourteen plots 4 apart run from x = 10 to x = 62.
  Row(points, points.m_TombstonePos, "Tombstone", 14, {10, 0, 20}, {4, 0, 0});
  Row(points, points.m_ConveyorBeltPoint, "Belt", 4, {-10, 0, 30}, {-6, 0, 0});
  // Same start and step in x as the belts, so pad i lies 6 in front of belt i: both at x = -16 for
  // i = 1.
  Row(points, points.m_ConveyorBeltUIPoint, "BeltPad", 4, {-10, 0, 24}, {-6, 0, 0});
  Row(points, points.m_IncineratorPoint, "Incinerator", 2, {30, 0, 30}, {0, 0, 8});
  Row(points, points.m_LinePos, "Line", 4, {-4, 0, 10}, {2, 0, 2});
}

std::unique_ptr<HeadlessGame> StartOnYard(GameOptions options) {
  auto game = std::make_unique<HeadlessGame>(std::move(options));
  // Needs the game built above, whose point manager Instance refers to.
  LayOutAnchors(*PointManager::Instance);
  game->Frames(1);
  return game;
}

}  // namespace testing_support
