/*
 * Converts between calendar dates, text and 100-nanosecond tick counts, and keeps a clock that
 * reads either real local time or a simulated one. Both modes speak ticks: `NowTicks` builds a
 * real reading from `ToTicks` of the local time plus an offset, while a simulated clock returns
 * its stored count. `Advance` and `Set` change the stored count in simulated mode and the offset
 * in real mode.
 */
#include "engine/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days since 1 January of year 1 for a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day is the last day of its year. 0001-01-01 becomes
  // year 0 with `doy` 306, and 306 - 719468 + 719162 gives day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysSince1970 + 719162;  // 1970-01-01 is day 719162 counted from 0001-01-01
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  // Undoes the shift in `DaysFromCivil`: day 0 becomes 306, which the steps below turn back into 1
  // January of year 1.
  const int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}
}  // namespace

int64_t ToTicks(const DateTime& t) {
  const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
  return days * kTicksPerDay + t.hour * kTicksPerHour + t.minute * kTicksPerMinute +
         t.second * kTicksPerSecond + static_cast<int64_t>(t.millisecond) * 10'000;
}

DateTime FromTicks(int64_t ticks) {
  // Times before year 1 are shown as its first instant.
  if (ticks < 0) ticks = 0;
  DateTime t;
  const int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / kTicksPerHour);
  rest %= kTicksPerHour;
  t.minute = static_cast<int>(rest / kTicksPerMinute);
  rest %= kTicksPerMinute;
  t.second = static_cast<int>(rest / kTicksPerSecond);
  t.millisecond = static_cast<int>((rest % kTicksPerSecond) / 10'000);
  return t;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  DateTime t;
  std::string s(text);
  char tail = 0;
  const int n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                            &t.second, &tail);
  if (n != 3 && n != 6) return std::nullopt;
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
      t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

std::string FormatDateTime(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

int64_t WallClock::NowTicks() const {
  if (simulated_) return ticks_;
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  // Within the same second only the fraction below is new, so `localtime_r` is skipped.
  if (secs != localSecond_) {
    std::tm local{};
    localtime_r(&secs, &local);
    localTicks_ = ToTicks({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0});
    localSecond_ = secs;
  }
  // Nanoseconds into the second, divided by 100 to give ticks: 250 ms is 2,500,000 ticks.
  const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
  return localTicks_ + sub / 100 + offset_;
}

void WallClock::SetSimulated(int64_t startTicks) {
  simulated_ = true;
  ticks_ = startTicks;
}

void WallClock::Advance(double seconds) {
  // The part below one tick is carried to the next call, so short frames do not lose time. At 1/60
  // s a call is worth 166,666.67 ticks: the first adds 166,666 and the second 166,667.
  fraction_ += seconds * static_cast<double>(kTicksPerSecond);
  const auto delta = static_cast<int64_t>(fraction_);
  fraction_ -= static_cast<double>(delta);
  if (simulated_) {
    ticks_ += delta;
  } else {
    offset_ += delta;
  }
}

void WallClock::Set(int64_t ticks) {
  if (simulated_) {
    ticks_ = ticks;
  } else {
    // `NowTicks` already includes the old offset, so adding the difference makes the next reading
    // start from `ticks` and run on in real time.
    offset_ += ticks - NowTicks();
  }
}

}  // namespace engine
