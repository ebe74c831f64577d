#pragma once
// The pieces of one start-up, from the program's start to the end of its first frame on
// screen (headless: the end of the first engine frame), for `--startup-report`. The session
// marks the end of each piece as it goes; pieces measured elsewhere (the window's own parts,
// the navigation mesh inside the scene load) are taken out of the piece they ran in, so the
// pieces add up to the whole.
//
//   StartupTimeline timeline;            // the clock runs from the program's start
//   ... open the store ...   timeline.Mark("store");
//   ... load the scene ...   timeline.Mark("scene"); timeline.Split("scene", "navmesh", ms);
//   timeline.Report()   ->   "start-up: 132.5 ms to the first frame: store 1.9 ms, ...,
//                             navmesh 14.2 ms (alongside: ...)"
//
// The figures are wall time and move with the machine's load; they go to standard error, never
// into the debug log, so that a run's dump stays a pure function of its inputs.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class StartupTimeline {
 public:
  using Clock = std::chrono::steady_clock;

  // When the program was loaded (static initialisation, before main).
  static Clock::time_point ProgramStart();

  // The piece that ran since the previous mark (or the program's start) ends now.
  void Mark(std::string_view piece);
  // Moves ms milliseconds of an earlier piece into a new one measured inside it (placed
  // right after it).
  void Split(std::string_view piece, std::string_view part, double ms);
  // A piece measured where it ran (overlapping the others), listed after the sequence: it
  // does not count toward the whole.
  void Beside(std::string_view piece, double ms);

  double Milliseconds(std::string_view piece) const;  // 0 when there is no such piece
  double TotalMilliseconds() const;                   // program start to the last mark
  std::string Report() const;

 private:
  struct Piece {
    std::string name;
    double ms = 0.0;
    bool beside = false;
  };
  std::vector<Piece> pieces_;
  Clock::time_point last_ = ProgramStart();
};

}  // namespace app
