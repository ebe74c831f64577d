#pragma once
// The player's money. The amount lives in the saved record (GameData::currencyData.gold); the
// wallet is the one place that changes it, and raises Changed after every change (the main
// panel shows the amount, and the world-map control follows it).
//
// Money that has left its source and not reached the wallet yet is in flight: a plot's piles
// taken up, the piggy bank's coins, a task's award, an office's refund. The sender declares
// it with Send when it leaves its source, and hands each part over with Receive when it lands
// (or takes it back with Recall when it never will). Every save counts what is in flight as
// the player's (SavedGold), so a game that quits while money flies loses none of it.
#include "platform/engine/Signal.h"

class GameStatistics;

class Wallet {
 public:
  // gold: the record's amount, which must outlive the wallet.
  explicit Wallet(float& gold) : gold_(&gold) {}
  Wallet(const Wallet&) = delete;
  Wallet& operator=(const Wallet&) = delete;

  float Gold() const { return *gold_; }
  void Add(float amount);
  // No lower bound: the payers guard their payments.
  void Spend(float amount);

  // Money on its way here. It counts as earned as it leaves its source, when a save counts it
  // as the player's already.
  void Send(float amount);
  void Receive(float amount);
  void Recall(float amount);
  float InFlight() const { return inFlight_; }
  // What a save writes as the wallet: the amount and what is in flight.
  float SavedGold() const { return *gold_ + inFlight_; }

  // Money in and out is counted there from now on (the scene's statistics); null: nowhere.
  void CountInto(GameStatistics* statistics) { statistics_ = statistics; }

  engine::Signal<> Changed;

 private:
  // Adds to the amount without counting it (money that was counted as it was sent).
  void Put(float amount);

  float* gold_;
  GameStatistics* statistics_ = nullptr;
  float inFlight_ = 0.0f;
};
