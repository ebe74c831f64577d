// Any text given as a scenario file: it is read whole or refused with a one-line reason,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto scenario = app::ParseScenario(text, error);
  if (!scenario && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
  if (scenario) {
    double last = 0.0;
    for (const app::ScenarioStep& step : scenario->steps) {
      if (step.at < last) std::abort();  // steps come in time order
      last = step.at;
    }
  }
  return 0;
}
