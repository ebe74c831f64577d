#pragma once
// The states of a walking figure, stored and compared as their integer values. The two "end"
// requests are handled by switching on to another state, so a figure never holds them.

enum class CharacterState {
  IDLE = 0,        // standing
  RUN = 1,         // walking or running
  DIG = 2,         // digging (the player)
  ENDDIG = 3,      // request to end digging; never stored
  WORSHIP = 4,     // mourning at a tombstone (a mourner)
  ENDWORSHIP = 5,  // request to end mourning; never stored
};
