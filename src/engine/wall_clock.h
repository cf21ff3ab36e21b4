#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time, without a time zone.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// 100-nanosecond ticks since 00:00 on 1 January of year 1 (proleptic Gregorian calendar).
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
// The last tick of year 9999, the latest time the clock may show.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
int64_t ToTicks(const DateTime& t);
DateTime FromTicks(int64_t ticks);
// "YYYY-MM-DD HH:MM:SS" (the time part may be left out).
std::optional<DateTime> ParseDateTime(std::string_view text);
std::string FormatDateTime(const DateTime& t);

// The local wall clock. Real by default; tests and the headless driver make it simulated, so it
// starts at a given time and moves only when told to.
class WallClock {
 public:
  int64_t NowTicks() const;
  DateTime Now() const { return FromTicks(NowTicks()); }
  void SetSimulated(int64_t startTicks);
  bool IsSimulated() const { return simulated_; }
  void Advance(double seconds);  // simulated: moves the clock; real: adds an offset
  void Set(int64_t ticks);

 private:
  bool simulated_ = false;
  int64_t ticks_ = 0;   // simulated time
  int64_t offset_ = 0;  // added to the real time
  double fraction_ = 0; // ticks not yet added
  // The last whole second turned into local time: the offset to local time changes only at a
  // whole second, so the conversion serves every reading within it (a badge reads it each frame).
  mutable std::time_t localSecond_ = -1;
  mutable int64_t localTicks_ = 0;
};

}  // namespace engine
