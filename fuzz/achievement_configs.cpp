// The achievement catalogue: any text gives a catalogue (broken entries are left out), the islands'
// achievements always follow it, and every tile it makes has a style, a title and an avatar.
#include "achievements/achievement_config.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogging();
  const summit::AchievementConfigGroup group = summit::AchievementConfigGroup::Parse(fuzz::Text(data, size));
  const auto configs = group.GetConfigs();
  fuzz::Check(configs.size() == group.Configs.size() + 2 * summit::AchievementConfigGroup::kIslands,
              "every island brings its two achievements");
  for (const auto& config : configs) {
    (void)summit::GetStyle(config);
    (void)summit::IslandName(config.scheduleData.world);
    (void)summit::AchievementConfigGroup::GetAvatarName(config.scheduleData.world, config.scheduleData.chapter, false);
  }
  engine::ClearLoggedLines();
  return 0;
}
