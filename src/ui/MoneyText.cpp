#include "ui/MoneyText.h"

#include <cmath>
#include <cstdint>

namespace {

// A whole double as an integer; amounts beyond any wallet (and NaN) are held in range so the
// conversion is always defined.
std::int64_t ToInt64(double whole) {
  constexpr double kLimit = 9.0e18;
  if (!(whole == whole)) return 0;
  if (whole > kLimit) whole = kLimit;
  if (whole < -kLimit) whole = -kLimit;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

std::string MoneyText::Wallet(float gold) {
  return gold >= 1000.0f ? Thousands(gold) : Whole(gold);
}

// Rounding amount / 1000 to hundredths is rounding amount / 10 to a whole number. In double
// precision amount / 10 is exact whenever it is a tie (a float of the form 10n + 5), and no
// other float lands on a tie, so nearbyint's ties-to-even decides halves exactly as the
// decimal value says: 4325 -> 432 hundredths, 4335 -> 434.
std::string MoneyText::Thousands(float amount) {
  const std::int64_t hundredths = ToInt64(std::nearbyint(static_cast<double>(amount) / 10.0));
  const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
  // Built by appends: g++ 12 at -O3 misreads "literal" + string (-Wrestrict).
  std::string text(hundredths < 0 ? "$-" : "$");
  text += std::to_string(magnitude / 100);
  const std::int64_t cents = magnitude % 100;
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  text += 'K';
  return text;
}

std::string MoneyText::Whole(float amount) {
  // -0.5 truncates to -0, which is written as 0.
  std::string text("$");
  text += std::to_string(ToInt64(std::trunc(static_cast<double>(amount))));
  return text;
}
