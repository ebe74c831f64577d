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

  // Money on its way here.
  void Send(float amount) { inFlight_ += amount; }
  void Receive(float amount);
  void Recall(float amount) { inFlight_ -= amount; }
  float InFlight() const { return inFlight_; }
  // What a save writes as the wallet: the amount and what is in flight.
  float SavedGold() const { return *gold_ + inFlight_; }

  engine::Signal<> Changed;

 private:
  float* gold_;
  float inFlight_ = 0.0f;
};
