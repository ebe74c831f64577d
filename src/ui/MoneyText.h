#pragma once
// How the game writes amounts of money: "$35K", "$4.32K", "$999". The wallet switches to
// thousands at 1000; price labels choose their own thresholds and call the two forms directly.
#include <string>

class MoneyText {
 public:
  // The wallet's rule: thousands from 1000 up, the whole part below.
  static std::string Wallet(float gold);
  // "$" + amount / 1000 rounded to 2 decimals (ties to even), without trailing zeros, + "K":
  // 4320 -> "$4.32K", 35000 -> "$35K", 1500 -> "$1.5K", 4325 -> "$4.32K".
  static std::string Thousands(float amount);
  // "$" + the whole part of amount, truncated toward zero: 999.9 -> "$999", -3.3 -> "$-3".
  static std::string Whole(float amount);
};
