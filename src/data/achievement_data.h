#pragma once

// The stored achievement progress. The achievement catalogue and its targets attach to these
// records at run time and grow them in place.

#include <string>
#include <vector>

namespace summit {

struct AchievementInfo {
  std::string identifier;
  int CurrentCount = 0;
  bool IsTips = false;
};

struct AchievementData {
  std::vector<AchievementInfo> AchievementDatas;

  static AchievementData* Instance();  // the loaded save record's
};

}  // namespace summit
