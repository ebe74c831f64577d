#pragma once
// The save tools of the command line (`quietacres save export|import FILE`,
// `quietacres settings get|set KEY [VALUE]`). Each works on the settings store in dataDir,
// returns the process exit status and writes its messages to the given streams: results to
// `out`, problems (one line each, naming the file and key) to `err`.
//
// The exchange format is one JSON object holding every key: {"data": "{...}", "GameTime": 15.0}.
// Strings are JSON strings, floats JSON numbers (15 prints as 15.0). Import only adds and
// replaces keys; it never removes one.
#include <iosfwd>
#include <string>

namespace app {

// Exit statuses of the save tools.
inline constexpr int kExitOk = 0;
inline constexpr int kExitKeyAbsent = 1;    // settings get: no such key
inline constexpr int kExitBadInput = 2;     // the file or value given is unusable; nothing written
inline constexpr int kExitStoreFailed = 3;  // the store could not be opened or written

// Writes every key to file ("-" = out). An export file is replaced whole or not at all.
int ExportSave(const std::string& dataDir, const std::string& file, std::ostream& out,
               std::ostream& err);
// Reads a file written by ExportSave ("-" = standard input), checks all of it before writing
// anything, then stores every key and flushes once.
int ImportSave(const std::string& dataDir, const std::string& file, std::ostream& out,
               std::ostream& err);
// Prints the value: a string as it is, a float as a JSON number (15.0).
int SettingsGet(const std::string& dataDir, const std::string& key, std::ostream& out,
                std::ostream& err);
// Stores value as a float when the whole text is a decimal number ("15", "-2.5", "1e3"),
// otherwise as a string, and flushes. A number too large for a float is refused.
int SettingsSet(const std::string& dataDir, const std::string& key, const std::string& value,
                std::ostream& out, std::ostream& err);

// $XDG_DATA_HOME/quietacres, else ~/.local/share/quietacres, else ./quietacres-data.
std::string DefaultDataDir();

}  // namespace app
