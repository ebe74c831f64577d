#pragma once
// Sends every waiting mourner away and stops new ones coming, for tests of a yard where
// mourners would only get in the way of what is watched.
namespace testing_support {

void ClearMourners();

}  // namespace testing_support
