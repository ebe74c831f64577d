#pragma once
// The program's command line (a contract: tests and tools depend on it).
//
//   quietacres [--scene one|two] [--data-dir DIR] [--new-game] [--device] [--debug] [--seed N]
//              [--headless] [--seconds S] [--scenario FILE] [--dump FILE|-]
//              [--clock YYYY-MM-DDTHH:MM:SS] [--fps N] [--ads fill|nofill|fail|close-early]
//   quietacres --validate-level
//   quietacres [--scene one|two] --map FILE.png
//   quietacres save export|import FILE
//   quietacres settings get|set KEY [VALUE]
//   quietacres analytics list
//   quietacres stats
#include <iosfwd>
#include <optional>

#include "app/LaunchConfig.h"

namespace app {

struct ParseOutcome {
  std::optional<LaunchConfig> config;  // empty: exit with exitCode
  int exitCode = 0;                    // 0 after --help, 2 for a bad option or value
};

// Parses argv; help goes to out, a one-line error to err.
ParseOutcome ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                              std::ostream& err);

}  // namespace app
