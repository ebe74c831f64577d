/*
 * Appends six player rows or six staff rows, lowest level first, so that a row's index is its
 * level when the list starts empty.
 */
#include "core/CharacterData.h"

void CharacterData::InitPlayerData(std::vector<CharacterData>& list) {
  // The starting level has nothing to buy, so its three prices are zero.
  list.emplace_back(3.8f, 6, 1.0f, std::array<int, 3>{0, 0, 0});
  list.emplace_back(4.5f, 9, 1.2f, std::array<int, 3>{900, 600, 300});
  list.emplace_back(5.5f, 12, 1.5f, std::array<int, 3>{1500, 1500, 1500});
  list.emplace_back(6.5f, 15, 1.8f, std::array<int, 3>{2700, 3000, 3600});
  list.emplace_back(7.5f, 18, 2.0f, std::array<int, 3>{3000, 4200, 4800});
  list.emplace_back(8.5f, 21, 2.5f, std::array<int, 3>{4200, 6000, 7200});
}

void CharacterData::InitAIData(std::vector<CharacterData>& list) {
  // The third value is a head count here: one figure at level 0, six at level 5.
  list.emplace_back(2.0f, 1, 1.0f, std::array<int, 3>{0, 0, 0});
  list.emplace_back(2.5f, 2, 2.0f, std::array<int, 3>{900, 1200, 1200});
  list.emplace_back(3.0f, 3, 3.0f, std::array<int, 3>{1500, 1500, 1500});
  list.emplace_back(3.5f, 4, 4.0f, std::array<int, 3>{2400, 3000, 3600});
  list.emplace_back(4.0f, 5, 5.0f, std::array<int, 3>{3000, 4200, 4800});
  list.emplace_back(4.5f, 6, 6.0f, std::array<int, 3>{4200, 6000, 7200});
}
