#pragma once
// Anchor markers for test games whose level does not place them all yet: every anchor the
// scene leaves empty gets a marker of its own, well away from the player's start and from
// each other, so pads and facilities stand where a test can find them.
#include <memory>

#include "support/HeadlessGame.h"

class PointManager;

namespace testing_support {

// Fills every unset anchor of points (14 plots, 4 belts, 2 incinerators, 4 line ends, and
// the single markers) with new marker objects.
void LayOutAnchors(PointManager& points);

// A game started with every anchor laid out and its first frame run.
std::unique_ptr<HeadlessGame> StartOnYard(GameOptions options = {});

}  // namespace testing_support
