#include "core/Wallet.h"

#include "core/FiniteFloats.h"
#include "core/GameStatistics.h"
#include "platform/engine/EngineTime.h"

// The wallet stays finite and within a bound, so a save never meets infinity.
void Wallet::Add(float amount) {
  if (statistics_) statistics_->Earned(amount, engine::Time::GameTime());
  Put(amount);
}

void Wallet::Put(float amount) {
  *gold_ = FiniteFloats::BoundedMoney(*gold_ + amount);
  Changed.Raise();
}

void Wallet::Spend(float amount) {
  if (statistics_) statistics_->Spent(amount);
  *gold_ = FiniteFloats::BoundedMoney(*gold_ - amount);
  Changed.Raise();
}

void Wallet::Send(float amount) {
  inFlight_ += amount;
  if (statistics_) statistics_->Earned(amount, engine::Time::GameTime());
}

// Counted as earned when it was sent.
void Wallet::Receive(float amount) {
  inFlight_ -= amount;
  Put(amount);
}

void Wallet::Recall(float amount) {
  inFlight_ -= amount;
  if (statistics_) statistics_->Unearned(amount);
}
