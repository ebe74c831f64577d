/*
 * Times start-up as back-to-back pieces on one steady clock. Mark closes a piece at the current
 * time and starts the next, Split divides time already recorded, and Beside leaves last_ alone, so
 * the pieces in sequence keep adding up to TotalMilliseconds.
 */
#include "app/StartupTimeline.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// Set during static initialisation, so a timeline must not be built by another file's static
// object, which may be initialised earlier.
const StartupTimeline::Clock::time_point kProgramStart = StartupTimeline::Clock::now();

std::string Figure(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", ms);
  return text;
}

}  // namespace

StartupTimeline::Clock::time_point StartupTimeline::ProgramStart() { return kProgramStart; }

void StartupTimeline::Mark(std::string_view piece) {
  const Clock::time_point now = Clock::now();
  pieces_.push_back(
      {std::string(piece), std::chrono::duration<double, std::milli>(now - last_).count()});
  last_ = now;
}

void StartupTimeline::Split(std::string_view piece, std::string_view part, double ms) {
  auto it = std::find_if(pieces_.begin(), pieces_.end(),
                         [piece](const Piece& p) { return p.name == piece; });
  if (it == pieces_.end()) return;
  // The clamp keeps both parts from going negative and their sum unchanged: 14.2 taken out of 100
  // leaves 85.8.
  const double moved = std::clamp(ms, 0.0, it->ms);
  // This comes before the insert, which may move the pieces and leave the iterator invalid.
  it->ms -= moved;
  pieces_.insert(it + 1, Piece{std::string(part), moved});
}

void StartupTimeline::Beside(std::string_view piece, double ms) {
  pieces_.push_back({std::string(piece), ms, true});
}

double StartupTimeline::Milliseconds(std::string_view piece) const {
  for (const Piece& p : pieces_)
    if (p.name == piece) return p.ms;
  return 0.0;
}

double StartupTimeline::TotalMilliseconds() const {
  return std::chrono::duration<double, std::milli>(last_ - kProgramStart).count();
}

std::string StartupTimeline::Report() const {
  std::string text = "start-up: " + Figure(TotalMilliseconds()) + " to the first frame:";
  std::string beside;
  for (const Piece& p : pieces_) {
    std::string& to = p.beside ? beside : text;
    // The first entry of either list follows a colon and takes a space; later ones take a comma.
    to += (to.empty() || to.back() == ':' ? " " : ", ") + p.name + " " + Figure(p.ms);
  }
  if (!beside.empty()) text += " (alongside:" + beside + ")";
  return text;
}

}  // namespace app
