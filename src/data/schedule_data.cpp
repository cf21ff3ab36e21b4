/*
 * Compares schedules by world, then chapter, then level, and writes one as text such as "1-2-3".
 */
#include "data/schedule_data.h"

#include <tuple>

namespace summit {

bool ScheduleData::Than(const ScheduleData& other) const {
  return std::tie(world, chapter, level) > std::tie(other.world, other.chapter, other.level);
}

std::string ScheduleData::ToJson() const {
  return std::to_string(world) + "-" + std::to_string(chapter) + "-" + std::to_string(level);
}

}  // namespace summit
