#pragma once
// The game's work of one frame, written down once and run from GameManager::Update. The steps
// run in this order, every frame:
//
//   while the game is in play:
//     1. hearses on the road (a hearse leaves the list at the end of its road)
//     2. conveyor belts
//     3. incinerators
//     4. grave pits, in build order
//     5. the coffin boost's clock
//     6. the player and the hearse porters, in insertion order
//     7. staff workers, in hiring order
//     8. urn carriers
//     9. urn families of incinerator 0, then of incinerator 1, as they arrive
//   in every state:
//    10. the ad manager's cooldown and the ad network's answers
//   while the game is in play:
//    11. the main game panel
//    12. mourners, oldest first
//
// A new figure or prop gets its step here, not an Update of its own: the order of behaviours
// in the scene files and of objects made at run time then decides nothing, and a headless run
// stays a pure function of its inputs.
class GameManager;

class GameTick {
 public:
  static void Run(GameManager& game);
};
