#include "core/Wallet.h"

#include "core/FiniteFloats.h"

// The wallet stays finite and within a bound, so a save never meets infinity.
void Wallet::Add(float amount) {
  *gold_ = FiniteFloats::BoundedMoney(*gold_ + amount);
  Changed.Raise();
}

void Wallet::Spend(float amount) {
  *gold_ = FiniteFloats::BoundedMoney(*gold_ - amount);
  Changed.Raise();
}

void Wallet::Receive(float amount) {
  inFlight_ -= amount;
  Add(amount);
}
