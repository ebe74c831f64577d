#pragma once
// What a hired worker is doing: the value names the behaviour StaffCharacter runs.
enum class StaffAI {
  NULL_STATE = 0,        // go to the idle area around the player's spawn point and wait
  LOOKCOFFIN = 1,        // go to the target belt's pile
  LOOKTOMBSTONE = 2,     // go to the target grave pit's queue
  LOOKTINCINERATOR = 3,  // go to the target incinerator's queue
};
