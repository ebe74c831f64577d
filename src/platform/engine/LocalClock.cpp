/*
 * Converts between calendar fields, a count of seconds and fixed-width text, and supplies two
 * clocks built on that. Date arithmetic goes through the count: AddSeconds turns the fields into
 * seconds, adds, and turns them back, which carries over minutes, months and leap days. The fixed
 * clock uses this path on every reading, while the system clock fills the fields straight from the
 * C library.
 */
#include "platform/engine/LocalClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian; H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so the leap day falls last and January and February belong to
  // the year before. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4
  // * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  // The month must be 1 to 12, as it indexes the table; Parse tests it before calling.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

class SystemClock final : public LocalClock {
 public:
  LocalDateTime Now() const override {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
  }
};

class FixedStartClock final : public LocalClock {
 public:
  explicit FixedStartClock(LocalDateTime start) : start_(start) {}
  LocalDateTime Now() const override {
    // Without a current engine the clock stands at its start.
    double elapsed = Engine::HasCurrent() ? Engine::Current().GetTime().SinceLaunch() : 0.0;
    return start_.AddSeconds(elapsed);
  }

 private:
  LocalDateTime start_;
};

}  // namespace

std::int64_t LocalDateTime::ToEpochSeconds() const {
  return DaysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 +
         std::int64_t{minute} * 60 + second;
}

LocalDateTime LocalDateTime::FromEpochSeconds(std::int64_t s) {
  // Rounds down, not towards zero, so that rest stays within 0 to 86399. For s = -1: days = -1 and
  // rest = 86399, which is 1969-12-31 23:59:59.
  std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  std::int64_t rest = s - days * 86400;
  // Civil from days (H. Hinnant).
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // A month index with March as 0. January and February come out as 10 and 11, which is why they
  // map through mp - 9 and add one to the year.
  const unsigned mp = (5 * doy + 2) / 153;
  LocalDateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::string LocalDateTime::ToText() const {
  std::string text;
  WriteText(text);
  return text;
}

void LocalDateTime::WriteText(std::string& out) const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  out.assign(buf);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
  // The exact length makes every fixed index below valid and rejects trailing text such as a zone
  // or a fraction.
  if (text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  auto number = [&](std::size_t at, std::size_t len, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      // Digits only, so signs and spaces fail and no field can be negative; hours, minutes and
      // seconds need just an upper limit.
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  LocalDateTime t;
  if (!number(0, 4, t.year) || !number(5, 2, t.month) || !number(8, 2, t.day) ||
      !number(11, 2, t.hour) || !number(14, 2, t.minute) || !number(17, 2, t.second))
    return std::nullopt;
  // The month test comes first and guards DaysInMonth. 2023-02-29 is rejected here, 2024-02-29
  // accepted.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

LocalDateTime LocalDateTime::AddSeconds(double seconds) const {
  // Floor drops part seconds downwards: 1.9 adds 1, -0.5 takes 1 away. The value must be finite
  // and fit 64 bits.
  return FromEpochSeconds(ToEpochSeconds() + static_cast<std::int64_t>(std::floor(seconds)));
}

std::unique_ptr<LocalClock> MakeSystemClock() { return std::make_unique<SystemClock>(); }
std::unique_ptr<LocalClock> MakeFixedStartClock(LocalDateTime start) {
  return std::make_unique<FixedStartClock>(start);
}

}  // namespace engine
