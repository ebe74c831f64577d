#include "platform/engine/Handheld.h"

#include <utility>

namespace engine {
namespace {
int count = 0;
std::function<void()>& Sink() {
  static std::function<void()> sink;
  return sink;
}
}  // namespace

void Handheld::Vibrate() {
  ++count;
  if (Sink()) Sink()();
}

int Handheld::VibrationCount() { return count; }
void Handheld::ResetCount() { count = 0; }
void Handheld::SetSink(std::function<void()> sink) { Sink() = std::move(sink); }

}  // namespace engine
