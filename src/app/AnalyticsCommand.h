#pragma once
// `quietacres analytics list`: prints the analytics outbox of a data directory (what the
// stand-in event tracker was sent), one JSON object a line, oldest first:
//   {"name":"coin_gain","values":{"level_mission":"","coin_gain_value":"30",...},
//    "game_time":12.5,"local_time":"2026-05-01 10:00:12"}
#include <iosfwd>
#include <string>

// 0 when the outbox was read (also when nothing was ever sent); 1 when it cannot be read.
int ListAnalytics(const std::string& dataDir, std::ostream& out, std::ostream& err);
