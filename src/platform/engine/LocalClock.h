#pragma once
// The device's local date and time, injectable so that runs can fix it (--clock). The text
// form "YYYY-MM-DD HH:MM:SS" is what the game saves and reads back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // Seconds since 1970-01-01 00:00:00 of this calendar time (no time zone).
  std::int64_t ToEpochSeconds() const;
  static LocalDateTime FromEpochSeconds(std::int64_t seconds);
  std::string ToText() const;
  // ToText() into out, whose room is reused.
  void WriteText(std::string& out) const;
  // Reads ToText()'s form; also the command line's "YYYY-MM-DDTHH:MM:SS". Rejects
  // impossible dates and times.
  static std::optional<LocalDateTime> Parse(std::string_view text);
  LocalDateTime AddSeconds(double seconds) const;
  bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The machine's local time.
std::unique_ptr<LocalClock> MakeSystemClock();
// Starts at a fixed instant and moves on with the engine's unscaled time since launch.
std::unique_ptr<LocalClock> MakeFixedStartClock(LocalDateTime start);

}  // namespace engine
