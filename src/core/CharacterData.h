#pragma once
// One tuning row of a walking figure, indexed by upgrade level. Characters keep their own copy,
// so changing a character's row never changes the table.
#include <array>
#include <vector>

struct CharacterData {
  float moveSpeed = 0.0f;      // world units per second
  int loadNum = 0;             // carrying capacity in items (a character's free slots)
  float goldBonus = 1.0f;      // income multiplier (staff rows: head count of the level)
  std::array<int, 3> price{};  // cost of reaching this level: speed, capacity, income

  CharacterData() = default;
  CharacterData(float moveSpeed, int loadNum, float goldBonus, std::array<int, 3> price)
      : moveSpeed(moveSpeed), loadNum(loadNum), goldBonus(goldBonus), price(price) {}

  // Append the player's rows (levels 0-5) and the staff's rows (levels 0-5).
  static void InitPlayerData(std::vector<CharacterData>& list);
  static void InitAIData(std::vector<CharacterData>& list);

  bool operator==(const CharacterData&) const = default;
};
