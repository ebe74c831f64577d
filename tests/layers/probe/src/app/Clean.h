#pragma once
// Probe: the program may include every layer.
#include <CLI/CLI.hpp>

#include "core/Clean.h"
#include "platform/backend/window/Clean.h"
#include "platform/sdk/StandIn.h"
