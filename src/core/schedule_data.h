#pragma once

#include <optional>
#include <string>

namespace summit {

// Each island holds this many levels, numbered on from the last island's.
inline constexpr int kLevelsPerWorld = 20;
// The highest island and level number any key may name; far beyond what ships.
inline constexpr int kMaxWorld = 1000;
inline constexpr int kMaxLevel = kMaxWorld * kLevelsPerWorld;

// The key of a level: world, chapter (0 in every key built at run time) and the global level number.
struct ScheduleData {
  int world = 0;
  int chapter = 0;
  int level = 0;

  ScheduleData() = default;
  ScheduleData(int w, int c, int l) : world(w), chapter(c), level(l) {}
  explicit ScheduleData(int value) : world(value), chapter(value), level(value) {}
  static ScheduleData Empty() { return ScheduleData(-1); }
  bool IsEmpty() const { return world == -1 && chapter == -1 && level == -1; }
  // Strictly greater in the order world, chapter, level.
  bool Than(const ScheduleData& other) const;
  std::string ToJson() const;  // "world-chapter-level"
  // The inverse of ToJson: the empty key for an empty text or fewer than three parts, none when
  // one of the first three parts is not a decimal integer.
  static std::optional<ScheduleData> Parse(const std::string& text);
  friend bool operator==(const ScheduleData&, const ScheduleData&) = default;
};

}  // namespace summit
