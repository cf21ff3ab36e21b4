// The quest pools and the event calendar: any text gives a pool and a calendar (broken entries are
// left out), and drawing quests from them or asking the calendar about any week never fails.
#include "engine/world.h"
#include "fuzz/fuzz.h"
#include "quests/quest_calendar.h"
#include "quests/quest_pool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogging();
  static engine::World world;  // the play stream the draws take their numbers from
  const std::string text = fuzz::Text(data, size);
  const summit::DailyConfigUtility pool(summit::DailyGroup::Parse(text, "fuzz"));
  for (int i = 0; i < 8; ++i) {
    if (const auto quest = pool.RandomQuestConfig()) fuzz::Check(quest->Hours >= 0, "a drawn quest never lasts less than nothing");
  }
  const summit::QuestConfigGroup calendar = summit::QuestConfigGroup::Parse(text);
  const int64_t day = engine::kTicksPerDay;
  for (int64_t now : {int64_t{737000} * day, int64_t{739000} * day + day / 3}) {
    (void)calendar.GetDailyEvent(now);
    (void)calendar.GetWeekQuests(now);
    fuzz::Check(calendar.GetNextQuests(now).size() >= calendar.GetQuests(now).size(), "next weeks' quests include this week's");
  }
  engine::ClearLoggedLines();
  return 0;
}
