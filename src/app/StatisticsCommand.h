#pragma once
// `quietacres stats [--data-dir DIR]`: the statistics of both scenes and in all, as the
// statistics page shows them, read from the store without changing anything:
//
//   Statistics of /home/me/.local/share/quietacres/settings.db
//                            Scene one   Scene two       Total
//   Time played                0:41:07     0:02:10     0:43:17
//   Money earned                 9,870         120       9,990
//   ...
#include <iosfwd>
#include <string>

namespace app {

// 0 when shown; 1 when the data directory holds no store; 3 when the store cannot be read
// (damaged, newer, something else's: nothing shown, the file left as it is); 2 when a scene's
// statistics are damaged (the rest is shown, with a line on err).
int ShowStatistics(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace app
