#pragma once
// What the autoplay bot sees of the running scene, as a player looking at the screen would:
// the wallet, its own stack, the coffins waiting on the belts' piles, the plots and
// incinerators with room in their queues, the money lying on the ground, the open pads and
// their prices, the office upgrades and their prices, the boost pickups standing in the yard,
// the missions that can be claimed. It is read from the world and never changes it.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {
class Engine;
class Transform;
class UIButton;
}  // namespace engine

namespace app {

// A place to walk to and how much waits there (coffins, room, piles, money).
struct Spot {
  engine::Vector3 at;
  float amount = 0.0f;
};

// Something money (or a watched ad) can buy.
struct Purchase {
  enum class Kind {
    Plot,
    VipPlot,
    Belt,
    Incinerator,
    StaffOffice,
    BossOffice,
    PiggyBank,
    StaffSpeed,
    StaffCount,
    StaffCapacity,
    PlayerSpeed,
    PlayerCapacity,
    PlayerIncome,
    WorldMap,
  };
  Kind kind = Kind::Plot;
  std::string name;        // "plot 3", "staff speed 2" (the level bought), "world map"
  float price = 0.0f;      // money still to pay; 0 for an ad-paid pad
  float fullPrice = 0.0f;  // the whole price (a pad may hold part of it already)
  bool byAd = false;       // a pad built by watching an ad
  engine::Vector3 at;      // where to stand: the pad, or inside the office
  std::string click;       // an upgrade's Buy button or the world map's unlock, by path
  int padId = -1;          // the open pad, while one is to be paid
};

struct Pickup {
  std::string name;  // "BalanceCar", "CoffinBuff", "WitchHat", "Doktor_AD"
  engine::Vector3 at;
};

struct WorldView {
  bool inPlay = false;
  int scene = 0;  // 0 ONE, 1 TWO
  float gold = 0.0f;
  engine::Vector3 player;
  bool playerFree = false;  // the stick moves the player
  int freeSlots = 0;
  int carried = 0;
  float speed = 1.0f;  // the player's metres per second

  std::vector<Spot> coffinPiles;  // belt piles holding coffins (amount: coffins)
  std::vector<Spot> drops;        // plot and incinerator queues with room (amount: room)
  std::vector<Spot> money;        // money on the ground, by spot (amount: money)
  std::vector<Purchase> purchases;
  std::vector<Pickup> pickups;
  std::vector<engine::UIButton*> shortcuts;  // the task shortcuts shown (not the offices')
  bool claimable = false;                    // a mission's award waits

  // Counts of what stands, for the income model of the policy.
  int belts = 0;
  int plots = 0;
  int incinerators = 0;
  int workers = 0;

  // Every plot, belt, incinerator and office built, every upgrade at its top level, every
  // mission chain claimed to its end and (in scene ONE) the world map bought.
  bool finished = false;
};

// How much the world holds: objects (in play and pooled), tweens, delayed calls, figures,
// coffins waiting, money piles, by name. What a long run must keep bounded.
using WorldCounts = std::vector<std::pair<std::string, double>>;
WorldCounts CountWorld(engine::Engine& engine);

// The boost pickups standing in the yard (a look over every object of the scene: the bot takes
// it now and then, not at every decision).
std::vector<Pickup> FindPickups(engine::Engine& engine);

// The world of the current scene, with the pickups as last found; inPlay false (and nothing
// else filled) outside play.
WorldView Observe(engine::Engine& engine, const std::vector<Pickup>& pickups);

// The middle of a trigger volume on the ground (the object's place without a box).
engine::Vector3 StandPoint(const engine::Transform& volume);

}  // namespace app
