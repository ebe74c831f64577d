#include "platform/engine/Navigation.h"

namespace engine {

void Navigation::Update(float) {}
void Navigation::Clear() {}

}  // namespace engine
