// Start to first frame of the real program, headless and in a window, scene one and two, a
// new game (no saved data at all) and a stored one. Each iteration starts quietacres with
// --startup-report and takes the time it reports (program start to the end of its first
// frame on screen, the navigation mesh included) as the iteration's time; the counters are
// the report's main pieces, averaged. The windowed cases run the program under xvfb-run with
// software GL and are skipped where xvfb-run is missing. Loading the program before its
// static initialisation (the dynamic linker) is not in the figure: about 2 ms here.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

struct Report {
  double total = -1.0;                  // ms; negative when the program gave none
  std::map<std::string, double> piece;  // ms by name
};

Report ParseReport(const std::string& err) {
  Report report;
  const std::size_t at = err.find("start-up: ");
  if (at == std::string::npos) return report;
  const std::string line = err.substr(at, err.find('\n', at) - at);
  static const std::regex kTotal(R"(start-up: ([0-9.]+) ms)");
  static const std::regex kPiece(R"(([A-Za-z][A-Za-z ]*) ([0-9.]+) ms)");
  std::smatch m;
  if (std::regex_search(line, m, kTotal)) report.total = std::stod(m[1]);
  const std::string rest = line.substr(line.find(':', 10) + 1);
  for (std::sregex_iterator it(rest.begin(), rest.end(), kPiece), end; it != end; ++it)
    report.piece[(*it)[1]] = std::stod((*it)[2]);
  return report;
}

bool HasXvfbRun() { return access("/usr/bin/xvfb-run", X_OK) == 0; }

ProgramResult Start(bool window, const std::string& scene, const std::string& dataDir) {
  std::vector<std::string> args;
  if (window)
    args = {"xvfb-run", "-a",
            "-n",       std::to_string(300 + getpid() % 600),
            "-s",       "-screen 0 1280x1024x24"};
  args.push_back(testing_support::GameBinary());
  if (!window) args.push_back("--headless");
  args.insert(args.end(),
              {"--scene", scene, "--data-dir", dataDir, "--seconds", "0.1", "--startup-report"});
  return RunProgram("/usr/bin/env", args);
}

// args: window (0/1), scene (1/2), stored (0 = no saved data at all, 1 = a stored game).
void BM_StartToFirstFrame(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  const std::string scene = state.range(1) == 2 ? "two" : "one";
  const bool stored = state.range(2) != 0;
  if (window && !HasXvfbRun()) {
    state.SkipWithError("xvfb-run is not installed");
    return;
  }
  TempDir storedDir;
  if (stored) Start(false, scene, storedDir.Str());  // plays, quits, saves
  std::map<std::string, double> sums;
  for (auto _ : state) {
    TempDir freshDir;
    ProgramResult r = Start(window, scene, stored ? storedDir.Str() : freshDir.Str());
    Report report = ParseReport(r.err);
    if (r.exitCode != 0 || report.total < 0.0) {
      state.SkipWithError(("no start-up report: " + r.err).c_str());
      return;
    }
    state.SetIterationTime(report.total / 1000.0);
    for (const auto& [name, ms] : report.piece) sums[name] += ms;
  }
  for (const char* name : {"store", "SDL video and GL", "font", "scene", "navmesh", "first frame"})
    if (sums.count(name))
      state.counters[std::string(name) + " ms"] =
          benchmark::Counter(sums[name], benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgNames({"window", "scene", "stored"})
    ->ArgsProduct({{0, 1}, {1, 2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace
