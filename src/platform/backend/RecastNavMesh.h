#pragma once
// The navigation backend on Recast (mesh building), Detour (queries) and DetourCrowd
// (agents). The app and the tests install it once at start-up:
//     backend::InstallRecastNavigation();
#include <memory>

#include "platform/engine/NavMeshBackend.h"

namespace backend {

std::unique_ptr<engine::NavMeshBackend> MakeRecastNavigation();
// Makes it the factory of every engine's Navigation (once per process is enough).
void InstallRecastNavigation();

}  // namespace backend
