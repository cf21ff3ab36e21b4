/*
 * Orders level keys and converts them to and from text, with DecimalInt vetting each number that
 * Parse has split off at the dashes.
 */
#include "core/schedule_data.h"

#include <charconv>
#include <tuple>
#include <vector>

namespace summit {

namespace {
std::optional<int> DecimalInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" is caught by ptr != end and an
  // overflow by ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}
}  // namespace

bool ScheduleData::Than(const ScheduleData& other) const {
  return std::tie(world, chapter, level) > std::tie(other.world, other.chapter, other.level);
}

std::string ScheduleData::ToJson() const {
  return std::to_string(world) + "-" + std::to_string(chapter) + "-" + std::to_string(level);
}

std::optional<ScheduleData> ScheduleData::Parse(const std::string& text) {
  if (text.empty()) return Empty();
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '-') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  // Parts after the third are ignored: "1-0-25-9" reads as (1, 0, 25).
  if (parts.size() < 3) return Empty();
  auto w = DecimalInt(parts[0]), c = DecimalInt(parts[1]), l = DecimalInt(parts[2]);
  if (!w || !c || !l) return std::nullopt;
  return ScheduleData(*w, *c, *l);
}

}  // namespace summit
