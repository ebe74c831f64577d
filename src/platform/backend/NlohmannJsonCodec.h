#pragma once
// The JSON codec of the engine, backed by nlohmann-json. Objects keep their member order (records
// keep their declaration order); a member name repeated within one object is a parse error.
#include <memory>

#include "platform/engine/Json.h"

namespace backend {

std::unique_ptr<engine::JsonCodec> MakeNlohmannJsonCodec();
// Installs it as the engine's codec (once per process is enough).
void InstallJsonCodec();

}  // namespace backend
