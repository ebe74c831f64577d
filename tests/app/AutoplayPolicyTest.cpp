// The bot's choices on small worlds: coffins carried go first, the world map comes last, an
// ad-paid pad only when ads may be watched, the best payback is saved for, and without money
// the bot earns.
#include <gtest/gtest.h>

#include "app/AutoplayPolicy.h"

namespace {

using app::AutoplayPolicy;
using app::Errand;
using app::Purchase;
using app::WorldView;
using Kind = Purchase::Kind;

// The current and the full price are set alike, so no pad in these tests is partly paid.
Purchase Pad(Kind kind, const char* name, float price, float x, bool byAd = false) {
  Purchase p;
  p.kind = kind;
  p.name = name;
  p.price = p.fullPrice = price;
  p.byAd = byAd;
  p.at = {x, 0.0f, 0.0f};
  return p;
}

// The common starting world: a pile of coffins 10 m to one side, a drop 10 m to the other, money
// to collect close by at 3 m, and nothing for sale. Each case changes only what it is about.
WorldView Yard(float gold) {
  WorldView v;
  v.inPlay = true;
  v.gold = gold;
  v.speed = 5.0f;
  v.freeSlots = 4;
  v.belts = 2;
  v.plots = 3;
  v.coffinPiles = {{{10.0f, 0.0f, 0.0f}, 6.0f}};
  v.drops = {{{-10.0f, 0.0f, 0.0f}, 16.0f}};
  v.money = {{{3.0f, 0.0f, 0.0f}, 40.0f}};
  return v;
}

TEST(AutoplayPolicy, ChoosesAsAPlayerWould) {
  struct Case {
    const char* what;
    WorldView view;
    bool ads;
    Errand::Kind kind;
    std::string name;  // the purchase's, for Buy
  };
  WorldView carrying = Yard(5000.0f);
  // The belt is affordable and 1 m away, so only the carried coffins can explain a Deliver.
  carrying.carried = 2;
  carrying.purchases = {Pad(Kind::Belt, "belt 2", 100.0f, 1.0f)};
  WorldView onlyTheMap = Yard(40000.0f);
  onlyTheMap.purchases = {Pad(Kind::WorldMap, "world map", 35000.0f, 0.0f)};
  WorldView mapAndPlot = onlyTheMap;
  // The wallet of 40000 covers the map at 35000 but not the plot at 50000, so the expected errand
  // is to earn the missing 10000.
  mapAndPlot.purchases.push_back(Pad(Kind::Plot, "plot 4", 50000.0f, 20.0f));  // saved for
  WorldView adPad = Yard(0.0f);
  adPad.purchases = {Pad(Kind::Plot, "plot 6", 0.0f, 5.0f, true)};
  WorldView twoPads = Yard(2000.0f);
  // 2000 covers both pads, and the plot is nearer (5 m against 30 m), so neither price limits nor
  // distance favour the belt.
  twoPads.purchases = {Pad(Kind::Plot, "plot 7", 1200.0f, 5.0f),
                       Pad(Kind::Belt, "belt 3", 300.0f, 30.0f)};
  WorldView broke = Yard(10.0f);
  broke.purchases = {Pad(Kind::Plot, "plot 7", 1200.0f, 5.0f)};
  WorldView firstBelt = Yard(150.0f);
  // With 150 in the wallet only one of the two pads at 100 can be bought, and the piggy bank is
  // the nearer one; having no belt at all has to outweigh that.
  firstBelt.belts = 0;
  firstBelt.purchases = {Pad(Kind::PiggyBank, "piggy bank", 100.0f, 1.0f),
                         Pad(Kind::Belt, "belt 0", 100.0f, 20.0f)};
  const Case cases[] = {
      {"coffins on the back go to a queue first", carrying, true, Errand::Kind::Deliver, ""},
      {"the world map when it is all that is left", onlyTheMap, true, Errand::Kind::Buy,
       "world map"},
      {"not the world map while a plot is for sale", mapAndPlot, true, Errand::Kind::Collect, ""},
      {"an ad-paid pad with ads", adPad, true, Errand::Kind::Buy, "plot 6"},
      {"no ad-paid pad without ads", adPad, false, Errand::Kind::Collect, ""},
      {"the cheaper belt pays back sooner than the plot", twoPads, true, Errand::Kind::Buy,
       "belt 3"},
      {"without money the bot earns", broke, true, Errand::Kind::Collect, ""},
      {"the first belt before anything", firstBelt, true, Errand::Kind::Buy, "belt 0"},
  };
  for (const Case& c : cases) {
    const Errand e = AutoplayPolicy(c.ads).Next(c.view, 600.0f);
    EXPECT_EQ(e.kind, c.kind) << c.what << ": chose " << app::ErrandName(e.kind) << " " << e.what;
    // The name means something only for a purchase; for other errands the table leaves it empty.
    if (c.kind == Errand::Kind::Buy) {
      EXPECT_EQ(e.purchase.name, c.name) << c.what;
    }
  }
}

TEST(AutoplayPolicy, CoffinsAreFetchedFromTheFullestPileWhenThatEarnsMost) {
  WorldView v = Yard(0.0f);
  // Without money lying about, Collect drops out and the choice is between fetching and waiting.
  v.money.clear();
  v.coffinPiles = {{{10.0f, 0.0f, 0.0f}, 2.0f}, {{12.0f, 0.0f, 4.0f}, 9.0f}};
  const Errand e = AutoplayPolicy(true).Next(v, 600.0f);
  EXPECT_EQ(e.kind, Errand::Kind::Fetch);
  // The piles differ in z (0 and 4), so this coordinate alone tells which one was chosen: the pile
  // of 9, although it is slightly farther off than the pile of 2.
  EXPECT_FLOAT_EQ(e.at.z, 4.0f) << "the fullest pile";
  v.drops.clear();  // nowhere to take them
  EXPECT_EQ(AutoplayPolicy(true).Next(v, 600.0f).kind, Errand::Kind::Wait);
}

}  // namespace
