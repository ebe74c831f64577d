// Probe: game code that uses a third-party header.
#include <nlohmann/json.hpp>
#include <vector>
