#pragma once
// Probe: what sdk code may include.
#include <string>

#include "platform/engine/Clean.h"
