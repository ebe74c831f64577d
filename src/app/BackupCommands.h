#pragma once
// The backup tools of the command line: `quietacres save list` shows the backups of the saved
// games kept in the store (SaveBackups), `quietacres save restore ID` brings one back in
// place of the scene's record, which becomes the replaced backup first. Statuses as the other
// save tools (SaveCommands.h).
#include <iosfwd>
#include <string>

namespace app {

int ListBackups(const std::string& dataDir, std::ostream& out, std::ostream& err);
int RestoreBackup(const std::string& dataDir, const std::string& id, std::ostream& out,
                  std::ostream& err);

}  // namespace app
