#include "core/Wallet.h"

void Wallet::Add(float amount) {
  *gold_ += amount;
  Changed.Raise();
}

void Wallet::Spend(float amount) {
  *gold_ -= amount;
  Changed.Raise();
}

void Wallet::Receive(float amount) {
  inFlight_ -= amount;
  Add(amount);
}
