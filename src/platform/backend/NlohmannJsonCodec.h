#pragma once
// The JSON codec of the engine, backed by nlohmann-json (ordered objects, so records keep
// their declaration order).
#include <memory>

#include "platform/engine/Json.h"

namespace backend {

std::unique_ptr<engine::JsonCodec> MakeNlohmannJsonCodec();
// Installs it as the engine's codec (once per process is enough).
void InstallJsonCodec();

}  // namespace backend
