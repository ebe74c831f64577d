// Checks who may include whom across the layers of src/ and names every include that breaks
// the rules, with its file and line. The build's include roots already make most wrong
// includes fail to compile; this also catches what they cannot hide: third-party headers in
// the system folders, and paths that climb out of a folder ("../").
//
//   engine   platform/engine           the standard library
//   game     core characters props     the standard library, engine and game headers
//            economy ui services
//   sdk      platform/sdk              the standard library, engine and sdk headers
//   backend  platform/backend          engine, sdk and backend headers, any outside header
//   window   platform/backend/window   engine, backend and window headers, any outside header
//   app      app                       anything
//
// Usage: qa_include_rules SRC_FOLDER. Exits 1 when a rule is broken.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A new layer needs a prefix in LayerOf, its texts in HeaderOf and AllowedFor, its rule in MaySee
// and, if it may use third-party headers, a place in MayUseOutsideHeaders. The switches have no
// default case, so a compiler that warns about unhandled enumerators points out the ones still to
// be extended.
enum class Layer { Engine, Game, Sdk, Backend, Window, App };

// The closing slash makes a prefix match a whole folder name: "ui/" fits "ui/Hud.h" but not
// "uikit/Hud.h".
constexpr std::array kGameFolders = {"core/",    "characters/", "props/",
                                     "economy/", "ui/",         "services/"};

// The layer a path below src/ belongs to ("platform/engine/Engine.h"), if any.
std::optional<Layer> LayerOf(std::string_view path) {
  if (path.starts_with("platform/engine/")) return Layer::Engine;
  if (path.starts_with("platform/sdk/")) return Layer::Sdk;
  // Has to come before the backend test, since window paths begin with "platform/backend/" as well
  // and would otherwise be judged by the backend's rules.
  if (path.starts_with("platform/backend/window/")) return Layer::Window;
  if (path.starts_with("platform/backend/")) return Layer::Backend;
  if (path.starts_with("app/")) return Layer::App;
  for (std::string_view folder : kGameFolders)
    if (path.starts_with(folder)) return Layer::Game;
  // No layer is a normal answer. Names such as "vector" end here, and Problem then treats them as
  // outside headers; Check skips source files that end here.
  return std::nullopt;
}

// The wording includes its article, because Problem puts it straight into a sentence after the
// name of the include.
const char* HeaderOf(Layer layer) {
  switch (layer) {
    case Layer::Engine: return "an engine header";
    case Layer::Game: return "a game header";
    case Layer::Sdk: return "an sdk header";
    case Layer::Backend: return "a backend header";
    case Layer::Window: return "a window header";
    case Layer::App: return "an app header";
  }
  // Reached only by a value that is no enumerator; without a return here the function could run
  // off its end.
  return "?";
}

// The second half of a message, which tells the reader the rule that was broken. These texts are
// not derived from MaySee or MayUseOutsideHeaders, so a change to a rule there has to be repeated
// here by hand.
const char* AllowedFor(Layer layer) {
  switch (layer) {
    case Layer::Engine:
      return "engine code may include only the standard library and platform/engine";
    case Layer::Game: return "game code may include only the standard library and platform/engine";
    case Layer::Sdk:
      return "sdk code may include only the standard library, platform/engine and platform/sdk";
    case Layer::Backend: return "backend code may not include game, app or window headers";
    case Layer::Window: return "window code may not include game, app or sdk headers";
    // Empty because app files may include anything, so no message about them is ever put together.
    case Layer::App: return "";
  }
  return "";
}

// The rule has a direction: backend may include sdk, but sdk may not include backend. It is not
// passed on either. Window may include backend, and backend may include sdk, yet window may not
// include sdk.
bool MaySee(Layer from, Layer to) {
  // Settles files of the same layer and the app before the switch, whose App case is there just to
  // name every enumerator.
  if (from == to || from == Layer::App) return true;
  switch (from) {
    case Layer::Engine: return false;
    case Layer::Game:
    case Layer::Sdk: return to == Layer::Engine;
    case Layer::Backend: return to == Layer::Engine || to == Layer::Sdk;
    case Layer::Window: return to == Layer::Engine || to == Layer::Backend;
    case Layer::App: return true;
  }
  return false;
}

// Problem asks this last, for names that are neither in a layer of src/ nor in the standard list.
bool MayUseOutsideHeaders(Layer layer) {
  return layer == Layer::Backend || layer == Layer::Window || layer == Layer::App;
}

// The C++20 standard library's headers.
const std::set<std::string, std::less<>>& StandardHeaders() {
  // Built once, on the first call, and shared afterwards. A name counts as standard only if it is
  // listed here in this spelling: "cstdio" is, "stdio.h" is not, so an engine, game or sdk file
  // that includes <stdio.h> is reported as using a third-party header.
  static const std::set<std::string, std::less<>> headers = {"algorithm",
                                                             "any",
                                                             "array",
                                                             "atomic",
                                                             "barrier",
                                                             "bit",
                                                             "bitset",
                                                             "cassert",
                                                             "cctype",
                                                             "cerrno",
                                                             "cfenv",
                                                             "cfloat",
                                                             "charconv",
                                                             "chrono",
                                                             "cinttypes",
                                                             "climits",
                                                             "clocale",
                                                             "cmath",
                                                             "codecvt",
                                                             "compare",
                                                             "complex",
                                                             "concepts",
                                                             "condition_variable",
                                                             "coroutine",
                                                             "csetjmp",
                                                             "csignal",
                                                             "cstdarg",
                                                             "cstddef",
                                                             "cstdint",
                                                             "cstdio",
                                                             "cstdlib",
                                                             "cstring",
                                                             "ctime",
                                                             "cuchar",
                                                             "cwchar",
                                                             "cwctype",
                                                             "deque",
                                                             "exception",
                                                             "execution",
                                                             "filesystem",
                                                             "format",
                                                             "forward_list",
                                                             "fstream",
                                                             "functional",
                                                             "future",
                                                             "initializer_list",
                                                             "iomanip",
                                                             "ios",
                                                             "iosfwd",
                                                             "iostream",
                                                             "istream",
                                                             "iterator",
                                                             "latch",
                                                             "limits",
                                                             "list",
                                                             "locale",
                                                             "map",
                                                             "memory",
                                                             "memory_resource",
                                                             "mutex",
                                                             "new",
                                                             "numbers",
                                                             "numeric",
                                                             "optional",
                                                             "ostream",
                                                             "queue",
                                                             "random",
                                                             "ranges",
                                                             "ratio",
                                                             "regex",
                                                             "scoped_allocator",
                                                             "semaphore",
                                                             "set",
                                                             "shared_mutex",
                                                             "source_location",
                                                             "span",
                                                             "sstream",
                                                             "stack",
                                                             "stdexcept",
                                                             "stop_token",
                                                             "streambuf",
                                                             "string",
                                                             "string_view",
                                                             "syncstream",
                                                             "system_error",
                                                             "thread",
                                                             "tuple",
                                                             "type_traits",
                                                             "typeindex",
                                                             "typeinfo",
                                                             "unordered_map",
                                                             "unordered_set",
                                                             "utility",
                                                             "valarray",
                                                             "variant",
                                                             "vector",
                                                             "version"};
  return headers;
}

// The compiler's own interface to the address sanitizer: part of the toolchain, not a
// third-party library (figure memory poisons the slots it keeps).
bool IsToolchainHeader(std::string_view name) { return name.starts_with("sanitizer/"); }

// One include as written in the source. The line counts from 1, and the name is stored without its
// quotes or angle brackets, so quoted is what remembers which of the two it was.
struct Include {
  int line = 0;
  bool quoted = false;
  std::string name;
};

// Reads the file as plain text, line by line, and does not evaluate #if, so the includes of every
// branch are judged, whatever the platform of the build.
std::vector<Include> IncludesOf(const fs::path& file) {
  // Allows spaces around the # sign, as in "#  include <map>". The match is tied to the start of
  // the line, so an include behind // is passed over. It is compiled once, because building a
  // regex for each file would be slow.
  static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    // The match points into the text of this line, which the next getline overwrites, so the name
    // is copied into the result here.
    if (std::regex_search(text, match, pattern))
      found.push_back({line, match[1] == "\"", match[2]});
  }
  return found;
}

// Where a quoted include lands, below src/: beside the including file if it is there, else
// from src/ (the spelling every file uses).
std::string TargetOf(const fs::path& src, const fs::path& file, const std::string& name) {
  // Looks in the including file's own folder first, as compilers commonly do for quoted includes.
  const fs::path beside = file.parent_path() / name;
  // Resolves ".." on the real path, so a climbing include cannot hide its layer: "../sdk/Ads.h" in
  // a file of platform/engine becomes "platform/sdk/Ads.h". The result is relative to src, which
  // Check has brought to the same canonical form.
  if (fs::exists(beside)) return fs::relative(fs::weakly_canonical(beside), src).generic_string();
  // Works on the spelling alone and does not need the file to exist.
  // "platform/engine/../sdk/Ads.h" also becomes "platform/sdk/Ads.h".
  return fs::path(name).lexically_normal().generic_string();
}

// The problem with one include of a file of the given layer, or "" when it keeps the rules.
std::string Problem(Layer layer, const fs::path& src, const fs::path& file, const Include& inc) {
  // The message quotes the include as the file spells it, so that it can be searched for, while
  // the decision uses the resolved target.
  const std::string shown = inc.quoted ? "\"" + inc.name + "\"" : "<" + inc.name + ">";
  // A name in angle brackets is taken as a path from src/ without a look at the disk. Writing
  // <platform/sdk/Ads.h> in a game file therefore breaks the rule just as the quoted form does.
  const std::string target = inc.quoted ? TargetOf(src, file, inc.name) : inc.name;
  // The layer is asked first and settles the matter. For a game file that includes
  // "platform/sdk/Ads.h" the text is: "platform/sdk/Ads.h", an sdk header; game code may include
  // only the standard library and platform/engine.
  if (const std::optional<Layer> to = LayerOf(target)) {
    if (MaySee(layer, *to)) return "";
    return shown + ", " + HeaderOf(*to) + "; " + AllowedFor(layer);
  }
  if (inc.quoted) return "";  // not a header of src/'s layers (a test's own, say)
  if (StandardHeaders().contains(inc.name) || MayUseOutsideHeaders(layer)) return "";
  // This exception holds for game code alone; the same header in an engine or sdk file is
  // reported.
  if (layer == Layer::Game && IsToolchainHeader(inc.name)) return "";
  return shown + ", a third-party header; " + AllowedFor(layer);
}

// Returns the exit code: 0 when the rules hold, 1 when at least one is broken, and 2 when the
// check could not be made. Findings go to standard output, and trouble with the call itself to
// standard error.
int Check(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qa_include_rules SRC_FOLDER\n";
    return 2;
  }
  // Makes a relative argument such as "." a full path, which the parent folder and the relative
  // paths below rely on. A path that does not exist is no error at this point, so the next test
  // can report it in plain words.
  const fs::path src = fs::weakly_canonical(argv[1]);
  if (!fs::is_directory(src)) {
    std::cerr << "qa_include_rules: no folder " << argv[1] << "\n";
    return 2;
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp"))
      files.push_back(path);
  }
  // Directory iteration has no specified order; sorting makes two runs over the same files print
  // the same report.
  std::sort(files.begin(), files.end());

  int broken = 0;
  // Paths are shown from the folder above, so that they begin with the name of the source folder,
  // as in "src/core/Game.cpp:12".
  const fs::path shownBase = src.parent_path();
  for (const fs::path& file : files) {
    // The generic form uses forward slashes on Windows too, which the prefixes in LayerOf need.
    const std::optional<Layer> layer = LayerOf(fs::relative(file, src).generic_string());
    if (!layer) continue;
    for (const Include& inc : IncludesOf(file)) {
      const std::string problem = Problem(*layer, src, file, inc);
      // An empty text means the include keeps the rules. The loop goes on after a finding, so one
      // run lists all broken includes.
      if (problem.empty()) continue;
      std::cout << fs::relative(file, shownBase).generic_string() << ":" << inc.line
                << ": includes " << problem << "\n";
      ++broken;
    }
  }
  if (broken > 0) {
    std::cout << "include rules broken: " << broken << " include(s)\n";
    return 1;
  }
  std::cout << "include rules hold in " << files.size() << " files\n";
  return 0;
}

}  // namespace

// An exception ends with 2 like a wrong call, so a script can tell a check that failed to run from
// rules that are broken.
int main(int argc, char** argv) {
  try {
    return Check(argc, argv);
  } catch (const std::exception& e) {  // a folder that cannot be read, say
    std::cerr << "qa_include_rules: " << e.what() << "\n";
    return 2;
  }
}
