#pragma once
// The collection of a holder's money piles (a plot or the urn spot), shared by both: the
// piles fly to the collector one after another within 0.3 s, each paying 10 as it arrives,
// with a "Money" sound for each within 0.65 s; one "coin_gain" reports the whole amount and
// the device vibrates once. The caller zeroes and saves its own count.
#include <string_view>
#include <vector>

class Character;
class Money;

class MoneyCollection {
 public:
  static constexpr float kPileValue = 10.0f;    // money per pile
  static constexpr float kFlightSpread = 0.3f;  // seconds over which the piles set off
  static constexpr float kSoundSpread = 0.65f;  // seconds over which their sounds play
  // A holder lays out at most this many piles (five layers of its grid); the ones owed beyond
  // stay in its count and are paid with the others when they are collected. A plot nobody
  // empties for hours thus keeps the world (and its physics) the size it was.
  static constexpr int kMaxShownPiles = 75;

  // How many of `wanted` new piles a holder that lies `held` can still lay (its grid holds
  // RecordBounds::kMaxPiles, all a saved record may hold); the money of the others goes
  // straight into the wallet, so a plot left alone for hours loses nothing.
  static int LayablePiles(int held, int wanted);
  // Sends every pile of piles to the character and empties the list; unshown more piles (owed
  // but not laid out) go straight into the wallet and into the one report.
  static void Collect(std::vector<Money*>& piles, Character& character, int unshown = 0);
  // Reports "coin_gain" from "income" for amount (decimal integer text).
  static void ReportCoinGain(float amount);
  // Asks the ad manager for an interstitial at placement.
  static void PlayInterstitial(std::string_view placement);
  static void PlaySound(std::string_view clip);
};
