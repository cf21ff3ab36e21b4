/*
 * Hands out, advances and pays the quests kept in the save record. CreateQuest opens the day by
 * setting QuestOpen; until then TryAppendQuests adds nothing, and afterwards it fills the free
 * styles with random pool quests. Reports of play reach the held quests through DoQuest, and
 * CollectQuest exchanges a complete one for its reward. The pools and the calendar are loaded on
 * first use and kept, and without a save record the quest operations do nothing.
 */
#include "quests/quest_helper.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "core/achievement_type.h"
#include "data/achievement_data.h"
#include "data/dadidirud_data.h"
#include "data/pack_data.h"
#include "data/user_data.h"
#include "quests/quest_rules.h"

namespace summit {

namespace {
// A reward kind that can be paid: coins or a booster kind the game knows.
bool IsPayable(BoosterType type) {
  // RandomBooster stands for a draw still to be made, which the pool resolves when it builds a
  // quest, so neither it nor None can be credited even if the name table lists them.
  if (type == BoosterType::None || type == BoosterType::RandomBooster) return false;
  const auto names = EnumNames<BoosterType>::Get();
  return std::any_of(names.begin(), names.end(), [type](const auto& n) { return n.first == type; });
}
}  // namespace

void QuestHelper::Awake() {
  MonoSingleton::Awake();
  if (!IsDuplicate()) engine::ProvideService<QuestReports>(this, *this);
}

// Points into the live record, so changes through it are what Save stores. Null while there is no
// DadidirudData, which callers must test.
QuestData* QuestHelper::Data() const {
  auto* owner = DadidirudData::TryInstance();
  return owner ? &owner->GetQuestData() : nullptr;
}

void QuestHelper::Save() const {
  if (auto* owner = DadidirudData::TryInstance()) owner->SaveDadidirud();
}

// Bonus and event styles share the key false, matching Load, which reads the same path for both. A
// failed load is kept as an empty pool and not retried.
const DailyConfigUtility& QuestHelper::Pool(QuestStyle style) {
  const bool daily = style == QuestStyle::Daily;
  auto it = pools_.find(daily);
  if (it == pools_.end()) it = pools_.emplace(daily, DailyConfigUtility::Load(style)).first;
  return it->second;
}

const QuestConfigGroup& QuestHelper::Calendar() {
  if (!calendar_) {
    const auto text = GetWorld()->GetResources().LoadText(QuestConfigGroup::kPath);
    if (!text) spdlog::error("QUEST CALENDAR: {} not found; no event quests", QuestConfigGroup::kPath);
    calendar_ = text ? QuestConfigGroup::Parse(*text) : QuestConfigGroup{};
  }
  return *calendar_;
}

void QuestHelper::DoQuest(QuestType type, const ScheduleData& value) {
  // Listeners are told before the record is looked up, so they hear the report even when there is
  // no save record.
  OnQuestReported.Invoke(type, value);
  QuestData* data = Data();
  if (!data) return;
  const int64_t now = NowTicks();
  for (QuestInfo& quest : data->quests) {
    // The summit:: prefix is needed: inside the class the plain name finds the member functions,
    // not the rule that advances one quest.
    if (quest.Config && quest.Config->QuestType == static_cast<int>(type)) summit::DoQuest(quest, value, now);
  }
  Save();
}

void QuestHelper::CreateQuest() {
  QuestData* data = Data();
  if (!data || data->QuestOpen) return;
  // Set before the event part, whose early returns therefore still leave the day open for
  // TryAppendQuests.
  data->QuestOpen = true;
  const int64_t now = NowTicks();
  data->AppendQuest(QuestStyle::Daily, DailyConfigUtility::QuestEasyConfig(), now);
  const EventConfig* event = Calendar().GetDailyEvent(now);
  if (!event) return;
  const std::vector<QuestConfig> configs = event->GetConfigs(now);
  if (configs.size() != 1) return;  // an event day needs exactly one goal
  // A finished event quest of an earlier day stays to be collected.
  std::erase_if(data->quests, [](QuestInfo& q) { return q.QuestStyle == QuestStyle::Event && !q.IsComplete(); });
  // Appending has to follow the erase above, which would otherwise take out the new, still
  // unfinished event quest as well.
  data->AppendQuest(QuestStyle::Event, configs.front(), now);
}

void QuestHelper::UpdateQuestReceives() {
  QuestData* data = Data();
  if (!data) return;
  std::vector<std::string> keys;
  for (const QuestConfig& config : Calendar().GetWeekQuests(NowTicks())) keys.push_back(config.identifier);
  data->UpdateQuestReceives(keys);
}

std::vector<QuestInfo> QuestHelper::TryAppendQuests() {
  std::vector<QuestInfo> added;
  QuestData* data = Data();
  if (!data || !data->QuestOpen) return added;
  for (QuestStyle style : {QuestStyle::Bouns, QuestStyle::Daily}) {
    while (auto quest = TryAppendOnceQuests(style)) added.push_back(std::move(*quest));
  }
  return added;
}

// The refusals come before the draw, so a refused request takes nothing from the play stream.
std::optional<QuestInfo> QuestHelper::TryAppendOnceQuests(QuestStyle style) {
  QuestData* data = Data();
  // Event quests come from the calendar alone: a pool quest has no start date to run from.
  if (!data || style == QuestStyle::Event) return std::nullopt;
  if (style == QuestStyle::Bouns && data->QuestBonusCount > 0) return std::nullopt;
  if (data->Contains(style)) return std::nullopt;
  const auto config = Pool(style).RandomQuestConfig();
  if (!config) return std::nullopt;
  return data->AppendQuest(style, *config, NowTicks());
}

void QuestHelper::DropUnknownQuests() {
  QuestData* data = Data();
  if (!data) return;
  std::erase_if(data->quests, [](const QuestInfo& q) {
    // The rule is tested first because a quest without one has no type to look up.
    if (q.Config && IsKnownQuestType(q.Config->QuestType)) return false;
    spdlog::error("QUEST DROPPED: quest '{}' has the unknown type {}", q.identifier,
                  q.Config ? std::to_string(q.Config->QuestType) : std::string("(no rule)"));
    return true;
  });
}

bool QuestHelper::CollectQuest(const QuestInfo& quest, int multiple) {
  QuestData* data = Data();
  auto* owner = DadidirudData::TryInstance();
  if (!data || !owner) return false;
  // Completeness is judged on the held entry, not on the caller's copy, which may be out of date.
  auto held = std::find_if(data->quests.begin(), data->quests.end(), [&](const QuestInfo& q) { return SameQuest(q, quest); });
  if (held == data->quests.end() || !held->IsComplete()) return false;
  // A copy, because RemoveQuest takes the entry out of the list and Pay still needs its rule
  // afterwards.
  const QuestInfo collected = *held;
  owner->SaveAsOne([&] {
    if (AchievementData* achievements = AchievementData::Instance()) achievements->DoAchievement(AchievementType::Quest, 1);
    data->RemoveQuest(collected);
    Pay(*collected.Config, multiple);
  });
  return true;
}

void QuestHelper::Pay(const QuestConfig& config, int multiple) const {
  auto* owner = DadidirudData::TryInstance();
  // Widened before multiplying: 2 × 1,500,000,000 gives 3,000,000,000, which an int cannot hold.
  const long long amount = static_cast<long long>(multiple) * config.RewardCount;
  if (!owner) return;
  if (config.BoosterType == BoosterType::Coins) {
    owner->AddMoney(amount);
  } else if (IsPayable(config.BoosterType)) {
    owner->PutBoosterCommodity(config.BoosterType, CommoditySource::Free, amount, true);
  } else {
    spdlog::error("QUEST REWARD NOT PAID: booster kind {} is unknown", static_cast<int>(config.BoosterType));
  }
}

}  // namespace summit
