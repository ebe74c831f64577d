#pragma once
// The urn money spot: urn families leave 5 piles each here on a grid of 3 across and 5 deep
// (layers of 15); the player walking in collects them all. The count is saved in
// GameData::MoneyDic under key 100. Made once, with the first incinerator.
//
// At most 75 piles lie here (5 layers, 0.75 m high, 15 families' worth): two incinerators
// serve a family every few seconds all day, and every pile is an object with a trigger volume
// the physics steps test. Piles beyond those are counted and saved all the same, and paid
// with the others when the player collects them.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

class Character;
class Money;

class CineraryCasketMoney : public engine::Behaviour {
 public:
  static constexpr int kSavedKey = 100;       // its entry in GameData::MoneyDic
  static constexpr float kPileAcross = 0.4f;  // x per step of floor(m / 3) mod 5
  static constexpr float kPileDeep = 0.7f;    // z per step of m mod 3
  static constexpr float kPileLayer = 0.15f;  // y per 15 piles
  static constexpr float kArrivalSeconds = 0.3f;

  // Local position of pile m on the grid.
  static engine::Vector3 PileSlot(int m);

  int moneyNum = 0;               // piles owed here, shown or not
  std::vector<Money*> MoneyList;  // the piles shown, at most MoneyCollection::kMaxShownPiles

  // Rebuilds the saved piles.
  void Init();
  // count more piles flying in from startPosition; the count is saved.
  void RefreshMoney(int count, engine::Vector3 startPosition);
  // Every pile flies to the character and pays 10.
  void AddMoney(Character& character);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void SaveMoney();
};
