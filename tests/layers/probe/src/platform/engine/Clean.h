#pragma once
// Probe: what engine code may include.
#include <vector>
