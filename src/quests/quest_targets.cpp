/*
 * Defines how quest types count reports of play and word their goals. The first GetQuestTarget
 * call registers a factory per type; a target is then built when its type is first asked for and
 * kept. Counting adds one per report, adds one per matching report, sums the reported numbers,
 * keeps the best number or follows an unbroken run. Most wording comes from a template in which
 * {0} is the needed count and {1} a name for the quest's world. A new type needs an entry in both
 * the name table and RegisterAll.
 */
#include "quests/quest_targets.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <spdlog/spdlog.h>

#include "config/appear_node_config.h"
#include "core/card_type.h"
#include "core/extra_type.h"

namespace summit {

namespace {

// Strips spaces only, not tabs or line breaks. A text of nothing but spaces comes back empty.
std::string Trim(const std::string& text) {
  const size_t from = text.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// Replaces the first mark only, and a text without the mark is returned unchanged.
std::string Replace(std::string text, const std::string& mark, const std::string& with) {
  if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), with);
  return text;
}

// The name of the quest's world in `names`; a world beyond the table reads as its number.
std::string NameOf(const std::vector<std::string>& names, int world) {
  if (world >= 0 && static_cast<size_t>(world) < names.size()) return names[static_cast<size_t>(world)];
  return std::to_string(world);
}

template <class T>
void Register(QuestType type) {
  QuestTargets::Table()[type] = [] { return std::make_unique<T>(); };
}

// A type left out here has no target, so the pools treat it as disabled and DropUnknownQuests
// removes held quests of that type.
void RegisterAll() {
  using Q = QuestType;
  Register<CollectNumberCardTarget>(Q::CollectNumberCard);
  Register<CollectColorCardTarget>(Q::CollectColorCard);
  Register<CollectSuitCardTarget>(Q::CollectSuitCard);
  Register<PlayTarget>(Q::Play);
  Register<WinGameTarget>(Q::WinGame);
  Register<WinCoinsTarget>(Q::WinCoins);
  Register<WinGameInSceneTarget>(Q::WinGameInScene);
  Register<UseWildTarget>(Q::UseWild);
  Register<UseRocketTarget>(Q::UseRocket);
  Register<ClearRopeTarget>(Q::ClearRope);
  Register<ClearBombTarget>(Q::ClearBomb);
  Register<ClearSankeTarget>(Q::ClearSnake);
  Register<ClearNumberUpDownTarget>(Q::ClearNumberUpDown);
  Register<GetNewStarTarget>(Q::GetNewStar);
  Register<GetStreakTarget>(Q::GetStreak);
  Register<WinRowTarget>(Q::WinRow);
}

}  // namespace

std::span<const std::pair<QuestType, const char*>> EnumNames<QuestType>::Get() {
  using Q = QuestType;
  // Static, because the returned span only refers to the array. The size is written out: an extra
  // entry fails to compile, while one too few would leave a null name at the end. Pool texts are
  // matched against these names, so renaming one changes which type they select.
  static constexpr std::array<std::pair<Q, const char*>, 16> kNames{{
      {Q::CollectNumberCard, "CollectNumberCard"},
      {Q::CollectColorCard, "CollectColorCard"},
      {Q::CollectSuitCard, "CollectSuitCard"},
      {Q::Play, "Play"},
      {Q::WinGame, "WinGame"},
      {Q::WinCoins, "WinCoins"},
      {Q::WinGameInScene, "WinGameInScene"},
      {Q::UseWild, "UseWild"},
      {Q::UseRocket, "UseRocket"},
      {Q::ClearRope, "ClearRope"},
      {Q::ClearBomb, "ClearBomb"},
      {Q::ClearSnake, "ClearSnake"},
      {Q::ClearNumberUpDown, "ClearNumberUpDown"},
      {Q::GetNewStar, "GetNewStar"},
      {Q::GetStreak, "GetStreak"},
      {Q::WinRow, "WinRow"},
  }};
  return kNames;
}

const QuestTarget* GetQuestTarget(int questType) {
  // Runs the registration once, before the first lookup in the table, however often the function
  // is called.
  static const bool registered = (RegisterAll(), true);
  (void)registered;
  static std::map<int, std::unique_ptr<QuestTarget>> made;
  // Targets are owned by the map for the rest of the run, so callers may hold the pointer but must
  // not delete it. Numbers without a target are not remembered and are looked up again each time.
  if (auto it = made.find(questType); it != made.end()) return it->second.get();
  auto target = QuestTargets::GetStringType(static_cast<QuestType>(questType));
  if (!target) return nullptr;
  spdlog::info("QUEST TYPE: {}", EnumUtility::GetName(static_cast<QuestType>(questType)));
  return (made[questType] = std::move(target)).get();
}

void QuestTarget::Add(QuestInfo& questInfo, long long n) {
  // Added in 64 bits, then clamped: 2,147,483,640 + 100 stops at 2,147,483,647 instead of wrapping
  // to a negative count.
  questInfo.CurrentCount = static_cast<int>(std::clamp<long long>(questInfo.CurrentCount + n, INT_MIN, INT_MAX));
}

TemplateTarget::TemplateTarget(std::string text, std::vector<std::string> names, std::vector<std::string> rightNames)
    : text_(std::move(text)), names_(std::move(names)), rightNames_(std::move(rightNames)) {
  // Reads the member, since the parameter names has already been moved from.
  if (rightNames_.empty()) rightNames_ = names_;
}

// With "Clear {0} {1} Cards", a need of 5 and world 10, this reads "Clear 5 J Cards".
std::string TemplateTarget::GetDescription(const QuestConfig& config) const {
  return Replace(Replace(text_, "{0}", std::to_string(config.NeedCount)), "{1}", NameOf(names_, config.ScheduleData.world));
}

// For that template this gives "Clear". Without a {0} the whole text counts as the left part, and
// the right part is empty.
std::string TemplateTarget::GetLeftDescription(const QuestConfig& /*config*/) const {
  return Trim(text_.substr(0, text_.find("{0}")));
}

std::string TemplateTarget::GetRightDescription(const QuestConfig& config) const {
  const size_t at = text_.find("{0}");
  // The 3 skips the mark "{0}" itself, so the same template leaves " {1} Cards" and ends as "J
  // Cards".
  const std::string after = at == std::string::npos ? std::string() : text_.substr(at + 3);
  return Trim(Replace(after, "{1}", NameOf(rightNames_, config.ScheduleData.world)));
}

void CountTarget::DoQuest(QuestInfo& questInfo, const ScheduleData& /*value*/) const { Add(questInfo, 1); }

// The world of the quest's rule is the wanted value and the world of the report the one played; a
// quest without a rule does not advance.
void MatchTarget::DoQuest(QuestInfo& questInfo, const ScheduleData& value) const {
  if (questInfo.Config && value.world == questInfo.Config->ScheduleData.world) Add(questInfo, 1);
}

// The reported number is itself the amount, so a report of 250 adds 250.
void SumTarget::DoQuest(QuestInfo& questInfo, const ScheduleData& value) const { Add(questInfo, value.world); }

// World is the index into these names, from 0 for the ace to 12 for the king.
CollectNumberCardTarget::CollectNumberCardTarget()
    : MatchTarget("Clear {0} {1} Cards", {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {}

CollectColorCardTarget::CollectColorCardTarget() : MatchTarget("Collect {0} {1} Cards", {"Black Card", "Red Card"}) {}

CollectSuitCardTarget::CollectSuitCardTarget()
    : MatchTarget("Collect {0} {1} Cards", {"Spades", "Hearts", "Club", "Diamond"}, {"Spade", "Heart", "Club", "Diamond"}) {}

void WinGameInSceneTarget::DoQuest(QuestInfo& questInfo, const ScheduleData& value) const {
  if (!questInfo.Config) return;
  const ScheduleData& island = questInfo.Config->ScheduleData;
  if (value.world == island.world && value.world == island.chapter) Add(questInfo, 1);
}

std::string WinGameInSceneTarget::GetDescription(const QuestConfig& config) const {
  return "Win " + std::to_string(config.NeedCount) + " games at Island";
}

// Either card type is enough. With neither in the catalogue the pools do not draw this quest.
bool ClearSankeTarget::IsEnable() const {
  const AppearNodeConfig& catalogue = AppearNodeConfig::Get();
  return catalogue.HasCardType(CardType::Snake) || catalogue.HasCardType(CardType::Fork);
}

ClearNumberUpDownTarget::ClearNumberUpDownTarget() : MatchTarget("Clear {0} {1} Cards", {"Up_Card", "Down_Card"}) {}

bool ClearNumberUpDownTarget::IsEnable() const { return AppearNodeConfig::Get().HasExtraType(ExtraType::NumberGrow); }

void GetStreakTarget::DoQuest(QuestInfo& questInfo, const ScheduleData& value) const {
  // Keeps the best streak instead of a sum: reports of 3, 5 and 2 leave the count at 3, 5 and 5.
  questInfo.CurrentCount = std::max(questInfo.CurrentCount, value.world);
}

void WinRowTarget::DoQuest(QuestInfo& questInfo, const ScheduleData& value) const {
  // Zero or less breaks the run, and a positive report adds one whatever its size: 1, 1, 0, 1
  // counts 1, 2, 0, 1.
  if (value.world <= 0) {
    questInfo.CurrentCount = 0;
  } else {
    Add(questInfo, 1);
  }
}

}  // namespace summit
