#pragma once
// Event kinds of the event bus; values 3 and 6-10 also name the kinds of unlock pad.
enum class EventType {
  HEARSEEND = 0,
  CORPSEDISPOSAL = 1,
  ADDCOFFIN = 2,
  BUYCEMETERY = 3,  // pad kind: cemetery; bus payload NotSaveData::EventIdentity
  BURY = 4,
  WORSHIP = 5,
  CONVEYORBELT = 6,  // pad kind: conveyor belt
  STAFFOFFICE = 7,   // pad kind: staff office
  BOSSOFFICE = 8,    // pad kind: boss office
  PIGGYBANK = 9,     // pad kind: piggy bank
  INCINERATOR = 10,  // pad kind: incinerator
};
