// Probe: game code that uses a third-party header.
#include <vector>
#include <nlohmann/json.hpp>
