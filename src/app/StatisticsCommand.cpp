/*
 * Prints the stored statistics as a table without running the game. The database is read into a
 * scratch store, the sheet is built from that copy, the table goes to out and complaints go to
 * err. The exit code tells a missing store, an unreadable one and damaged statistics apart.
 */
#include "app/StatisticsCommand.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/SaveCommands.h"
#include "app/ScratchSettingsStore.h"
#include "core/StatisticsSheet.h"
#include "platform/backend/SqliteSettingsStore.h"

namespace app {

namespace {

constexpr int kExitDamagedStatistics = 2;

// The heading goes through here as well as the rows, which keeps the columns aligned: 24 places
// for the label, then 12 for each value. Text beyond 159 characters is cut.
std::string Line(const std::string& label, const std::string& one, const std::string& two,
                 const std::string& total) {
  char line[160];
  std::snprintf(line, sizeof line, "%-24s %12s %12s %12s", label.c_str(), one.c_str(), two.c_str(),
                total.c_str());
  return line;
}

}  // namespace

int ShowStatistics(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(dataDir) / backend::SqliteSettingsStore::kFileName;
  // With an error code exists does not throw; a path that cannot be examined counts as absent.
  std::error_code ignored;
  if (!fs::exists(file, ignored)) {
    err << "quietacres stats: no saved games: " << file.string() << " does not exist\n";
    return kExitKeyAbsent;
  }
  ScratchSettingsStore copy;
  try {
    backend::SqliteSettingsStore::ReadWithoutChanging(file, copy);
  } catch (const backend::StoreError& e) {
    err << "quietacres stats: " << e.what() << " (left it as it is)\n";
    return kExitStoreFailed;
  }
  std::vector<std::string> problems;
  const StatisticsSheet sheet = StatisticsSheet::FromStore(copy, &problems);
  out << "Statistics of " << file.string() << "\n"
      << Line("", "Scene one", "Scene two", "Total") << "\n";
  for (const StatisticsSheet::Row& row : sheet.Rows())
    out << Line(row.label, row.values[0], row.values[1], row.values[2]) << "\n";
  for (const std::string& problem : problems)
    err << "quietacres stats: " << problem << "; the game keeps a copy of them and counts on "
        << "from zero\n";
  return problems.empty() ? kExitOk : kExitDamagedStatistics;
}

}  // namespace app
