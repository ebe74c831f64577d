/*
 * Turns a command line into the run of one command and its exit code. Parsing comes first and can
 * settle the matter by itself; otherwise the JSON codec is installed and the parsed command picks
 * one handler, whose return value is passed straight back.
 */
#include "app/Program.h"

#include <ostream>

#include "app/AnalyticsCommand.h"
#include "app/BackupCommands.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/LevelMap.h"
#include "app/LevelValidator.h"
#include "app/SaveCommands.h"
#include "app/StatisticsCommand.h"
#include "platform/backend/NlohmannJsonCodec.h"

namespace app {

int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ParseOutcome parsed = ParseCommandLine(argc, argv, out, err);
  // Without a config there is nothing to run, and the parser's own exit code is returned.
  if (!parsed.config) return parsed.exitCode;
  const LaunchConfig& config = *parsed.config;
  // Installed ahead of the switch, so that it is in place whichever handler runs.
  backend::InstallJsonCodec();
  switch (config.command) {
    case Command::Play: return RunGame(config, out, err);
    case Command::SettingsGet: return SettingsGet(config.dataDir, config.key, out, err);
    case Command::SettingsSet:
      return SettingsSet(config.dataDir, config.key, config.value, out, err);
    case Command::SaveExport: return ExportSave(config.dataDir, config.file, out, err);
    case Command::SaveImport: return ImportSave(config.dataDir, config.file, out, err);
    case Command::SaveList: return ListBackups(config.dataDir, out, err);
    case Command::SaveRestore: return RestoreBackup(config.dataDir, config.key, out, err);
    case Command::AnalyticsList: return ListAnalytics(config.dataDir, out, err);
    case Command::Statistics: return ShowStatistics(config.dataDir, out, err);
    case Command::ValidateLevel: return ValidateLevel(config.assetDir, out, err);
    case Command::LevelMap:
      return WriteLevelMap(config.assetDir, config.scene, config.mapFile, out, err);
  }
  // Each case returns, so this is reached only by a command value that matches none of them.
  return 2;
}

}  // namespace app
