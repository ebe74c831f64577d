#pragma once
// What the six office upgrades share: five levels kept in the saved record, the price of the
// step from level L to L + 1 in column `Column()` of tuning row L + 1, a purchase with money or
// for a rewarded ad, the reports, and the office panel reopened (which refreshes every button
// and saves). Each upgrade names its level, table, column, strings and effect.
#include <memory>
#include <string_view>
#include <vector>

#include "economy/BuyButBase.h"

struct CharacterData;

class OfficeUpgradeButton : public BuyButBase {
 public:
  static constexpr int kMaxLevel = 5;

  // Hides the widget at the top level; otherwise the pips, the price text and whether the
  // wallet can pay it (fixed until the panel opens again).
  void Init() override;
  // Buys the next level with money. The wallet is checked here too: a click that reaches a
  // button the player cannot pay for buys nothing.
  void BuyBut() override;
  // Asks for a rewarded ad; a watched one gives the next level (never past the top).
  void NewBuyBut() override;

  // The price of the next level, or none at the top level.
  int NextPrice() const;

 protected:
  enum class Office { Boss, Staff };
  struct Strings {
    std::string_view placement;  // the rewarded ad's placement
    std::string_view adScene;    // "ad_scene" of "ad_reward"
    std::string_view source;     // "coin_gain_source" of "coin_spend"
  };

  // The saved level this button raises; null without a game.
  virtual int* Level() const = 0;
  virtual bool StaffTable() const = 0;  // staff rows, else player rows
  virtual int Column() const = 0;       // price column: 0 speed, 1 capacity/count, 2 income
  virtual Office Reopens() const = 0;
  virtual Strings Texts() const = 0;
  // The effect of reaching `level` on the live figures.
  virtual void Apply(int level) = 0;

  // moveSpeed of this upgrade's tuning row of `level`.
  float RowSpeed(int level) const;

  void OnDestroy() override;

 private:
  const std::vector<CharacterData>* Table() const;
  void LevelUp();
  void Reopen();
  std::shared_ptr<int> adRequest_;  // the pending ad answer finds the button through this
};
