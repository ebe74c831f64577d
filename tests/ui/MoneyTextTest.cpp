/*
 * Checks the text shown for an amount of gold, through tables of amounts and expected strings.
 */
#include <gtest/gtest.h>

#include "ui/MoneyText.h"

namespace {

struct Case {
  float gold;
  const char* shown;
};

TEST(MoneyText, TheWalletWritesThousandsFromOneThousandAndTheWholePartBelow) {
  // Below 1000 the fraction is cut, not rounded (999.99 gives $999), and -0.5 loses its sign.
  // Negative amounts stay whole however large.
  const Case cases[] = {
      {35000.0f, "$35K"},   {4320.0f, "$4.32K"}, {999.9f, "$999"},          {0.5f, "$0"},
      {-3.3f, "$-3"},       {999.99f, "$999"},   {1000.0f, "$1K"},          {0.0f, "$0"},
      {-0.5f, "$0"},        {1500.0f, "$1.5K"},  {1234567.0f, "$1234.57K"}, {36.0f, "$36"},
      {-1500.0f, "$-1500"}, {1004.9f, "$1K"},    {2160.0f, "$2.16K"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoneyText::Wallet(c.gold), c.shown) << c.gold;
}

TEST(MoneyText, HalvesOfAHundredthGoToTheEvenNeighbour) {
  // 4325 is 4.325 thousand, a tie that goes to 4.32; 4325.5 is past the tie and gives 4.33.
  const Case cases[] = {
      {4325.0f, "$4.32K"}, {4335.0f, "$4.34K"}, {1005.0f, "$1K"},    {1015.0f, "$1.02K"},
      {1025.0f, "$1.02K"}, {9995.0f, "$10K"},   {4325.5f, "$4.33K"}, {4324.9f, "$4.32K"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoneyText::Thousands(c.gold), c.shown) << c.gold;
}

TEST(MoneyText, AmountsBeyondAnyWalletStillGiveAText) {
  EXPECT_FALSE(MoneyText::Wallet(3.0e38f).empty());
  EXPECT_FALSE(MoneyText::Wallet(-3.0e38f).empty());
}

}  // namespace
