/*
 * Reads the catalogue of card types, extras, boosters, backgrounds and card backs from JSON and
 * answers questions about it. Get parses it on first use and keeps it in a holder; the other
 * methods search the lists from front to back, so the first matching entry wins. Questions about
 * availability compare an entry's schedule with the given key, those about texts and pictures look
 * up a type or an id. Lookups return pointers into the lists, null when nothing matches, and these
 * stay valid only as long as the config is left unchanged.
 */
#include "config/appear_node_config.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "config/json_fields.h"
#include "engine/world.h"
#include "shell/utils.h"

namespace summit {

namespace {
using nlohmann::json;
constexpr const char* kSource = "APPEAR NODE CONFIG";

template <class E>
void Enum(JsonFields& f, const char* key, E& out) {
  // Starts from the field's current value, so the default stays if Int writes nothing.
  int value = static_cast<int>(out);
  f.Int(key, value);
  out = static_cast<E>(value);
}

// The Read overloads share one shape: fields are read one by one, problems go to error, and Ok
// tells ReadList the outcome. A new list in Parse needs an overload for its struct.
bool Read(const json& item, const std::string& where, CardTypeNodeConfig& c, std::string& error) {
  JsonFields f(item, where, error);
  f.String("guide", c.guide);
  Enum(f, "cardType", c.cardType);
  Enum(f, "booster", c.booster);
  f.Schedule("scheduleData", c.scheduleData);
  return f.Ok();
}

bool Read(const json& item, const std::string& where, ExtraTypeNodeConfig& c, std::string& error) {
  JsonFields f(item, where, error);
  f.String("guide", c.guide);
  Enum(f, "extraType", c.extraType);
  f.Int("Index", c.Index);
  Enum(f, "booster", c.booster);
  f.Schedule("scheduleData", c.scheduleData);
  return f.Ok();
}

bool Read(const json& item, const std::string& where, BoosterTypeConfig& c, std::string& error) {
  JsonFields f(item, where, error);
  // The keys are spelled as in the authored file, so correcting one here alone would lose that
  // field.
  f.String("QuestTitle", c.QuestTitle);
  f.String("GuidTitle", c.GuidTitle);
  f.String("GuidDescription", c.GuidDescription);
  f.String("BoosterSprite", c.BoosterSprite);
  f.String("BoosterMiniSprite", c.BoosterMiniSprite);
  Enum(f, "Type", c.Type);
  return f.Ok();
}

bool Read(const json& item, const std::string& where, BackgroundModel& c, std::string& error) {
  JsonFields f(item, where, error);
  f.String("sprBackground", c.sprBackground);
  f.Schedule("schedule", c.schedule);
  return f.Ok();
}

bool Read(const json& item, const std::string& where, PokerModel& c, std::string& error) {
  JsonFields f(item, where, error);
  f.Int("id", c.id);
  f.String("name", c.name);
  f.String("spr", c.spr);
  f.String("icon", c.icon);
  return f.Ok();
}

// The equality test makes an entry count from the very schedule that introduces it, not only from
// the next one.
bool AtOrBefore(const ScheduleData& intro, const ScheduleData& key) { return intro == key || key.Than(intro); }

// Without duplicates (the first stays), None, and the kinds this game does not play.
void Unique(std::vector<BoosterType>& list) {
  std::vector<BoosterType> out;
  for (BoosterType type : list) {
    // If both kinds are offered, {BurnRope, None, BurnRope, FullFlip} becomes {BurnRope,
    // FullFlip}; the order of first appearance is kept.
    if (type != BoosterType::None && IsOfferedBooster(type) && std::find(out.begin(), out.end(), type) == out.end()) out.push_back(type);
  }
  list = std::move(out);
}

// A static object, because Get returns a reference that must outlive the call.
const AppearNodeConfig& Empty() {
  static const AppearNodeConfig empty;
  return empty;
}
}  // namespace

AppearNodeConfig AppearNodeConfig::Parse(const std::string& text) {
  AppearNodeConfig config;
  std::string error;
  const auto root = JsonFields::ParseObject(text, error);
  // Text that does not parse as an object gives a config with its default lists, so callers need
  // no failure check.
  if (!root) {
    spdlog::error("APPEAR NODE CONFIG: {}", error);
    return config;
  }
  ReadList(*root, "CardTypeNodeConfigs", "", config.CardTypeNodeConfigs, kSource, Read);
  ReadList(*root, "ExtraTypeNodeConfigs", "", config.ExtraTypeNodeConfigs, kSource, Read);
  ReadList(*root, "BoosterTypeConfigs", "", config.BoosterTypeConfigs, kSource, Read);
  ReadList(*root, "BackgroundModels", "", config.BackgroundModels, kSource, Read);
  ReadList(*root, "PokerModels", "", config.PokerModels, kSource, Read);
  return config;
}

const AppearNodeConfig& AppearNodeConfig::Get() {
  auto* holder = AppearNodeConfigHolder::Instance();
  if (!holder) return Empty();
  if (!holder->config) {
    const auto text = holder->GetWorld()->GetResources().LoadText(kPath);
    if (!text) spdlog::error("APPEAR NODE CONFIG: {} not found", kPath);  // fixed text: tests read it
    // A missing file is remembered as a default config, so it is logged once and not looked for
    // again.
    holder->config = text ? Parse(*text) : AppearNodeConfig{};
  }
  return *holder->config;
}

std::vector<BoosterType> AppearNodeConfig::GetBoosters(const ScheduleData& key) const {
  // These kinds need no catalogue entry to be usable, though Unique below can still drop one the
  // game does not offer.
  std::vector<BoosterType> list(std::begin(kAlwaysUsable), std::end(kAlwaysUsable));
  for (const auto& c : CardTypeNodeConfigs) {
    if (AtOrBefore(c.scheduleData, key)) list.push_back(c.booster);
  }
  for (const auto& e : ExtraTypeNodeConfigs) {
    if (AtOrBefore(e.scheduleData, key)) list.push_back(e.booster);
  }
  // A booster named by several entries, or by an entry and kAlwaysUsable, is listed once. Sorting
  // then orders the list by enum value, whatever the order in the file.
  Unique(list);
  std::sort(list.begin(), list.end());
  return list;
}

bool AppearNodeConfig::IsUsable(BoosterType type, const ScheduleData& key) const {
  // This relies on the order of the enum: kinds numbered below BurnRope are usable from the start,
  // and moving BurnRope would change which ones they are. The rest must be in GetBoosters for the
  // key.
  if (static_cast<int>(type) < static_cast<int>(BoosterType::BurnRope)) return true;
  const auto usable = GetBoosters(key);
  return std::find(usable.begin(), usable.end(), type) != usable.end();
}

std::vector<BoosterType> AppearNodeConfig::GetAllRandomBoosters() const {
  std::vector<BoosterType> list;
  for (const auto& c : CardTypeNodeConfigs) list.push_back(c.booster);
  for (const auto& e : ExtraTypeNodeConfigs) list.push_back(e.booster);
  // The schedule plays no part in this list. A kind already named by a card or extra entry keeps
  // its earlier place, and Unique drops the repeat from these five.
  list.insert(list.end(), {BoosterType::BurnRope, BoosterType::SnakeEliminate, BoosterType::FullFlip,
                           BoosterType::BellaBlessing, BoosterType::MultipleStreaks});
  Unique(list);
  return list;
}

std::vector<BoosterType> AppearNodeConfig::GetAllPackBoosters() const {
  std::vector<BoosterType> list = GetAllRandomBoosters();
  // Added after Unique has run, so its test for offered kinds does not apply to these six.
  list.insert(list.end(), {BoosterType::FreePlay, BoosterType::FreeSlotsPlay, BoosterType::FreeWheelPlay,
                           BoosterType::Rocket, BoosterType::Wild, BoosterType::DoubleStar});
  std::sort(list.begin(), list.end());
  return list;
}

BoosterType AppearNodeConfig::GetRandomBooster(const ScheduleData& key) const {
  std::vector<BoosterType> list;
  for (BoosterType type : GetAllRandomBoosters()) {
    // Narrows the full list to what the key allows; GetBoosters is worked out again for each kind
    // from BurnRope upwards.
    if (IsUsable(type, key)) list.push_back(type);
  }
  // These two join whatever the key says, unless already present, so neither can appear twice.
  // They also keep the list from being empty, which the draw below needs: with an empty catalogue
  // there is still something at index 0.
  for (BoosterType always : {BoosterType::BurnRope, BoosterType::BombEliminate}) {
    if (std::find(list.begin(), list.end(), always) == list.end()) list.push_back(always);
  }
  auto* world = engine::World::Current();
  // Without a running world the first kind is returned, so the result is then not random.
  const int i = world ? world->PlayRandom().Range(0, static_cast<int>(list.size())) : 0;
  return list[static_cast<size_t>(i)];
}

const CardTypeNodeConfig* AppearNodeConfig::GetCardType(const ScheduleData& key) const {
  for (const auto& c : CardTypeNodeConfigs) {
    // Only the level is compared, unlike GetUnLockBooster, which needs the whole schedule to
    // match.
    if (c.scheduleData.level == key.level) return &c;
  }
  return nullptr;
}

const ExtraTypeNodeConfig* AppearNodeConfig::GetExtraConfig(const ScheduleData& key) const {
  for (const auto& e : ExtraTypeNodeConfigs) {
    if (e.scheduleData.level == key.level) return &e;
  }
  return nullptr;
}

bool AppearNodeConfig::HasCardType(summit::CardType type) const {
  return std::any_of(CardTypeNodeConfigs.begin(), CardTypeNodeConfigs.end(), [type](const auto& c) { return c.cardType == type; });
}

bool AppearNodeConfig::HasExtraType(summit::ExtraType type) const {
  return std::any_of(ExtraTypeNodeConfigs.begin(), ExtraTypeNodeConfigs.end(), [type](const auto& e) { return e.extraType == type; });
}

// Names the booster introduced exactly at this key, not those introduced earlier. Card entries are
// searched before extras, so a card's booster wins when both share a schedule.
BoosterType AppearNodeConfig::GetUnLockBooster(const ScheduleData& key) const {
  for (const auto& c : CardTypeNodeConfigs) {
    if (c.scheduleData == key) return c.booster;
  }
  for (const auto& e : ExtraTypeNodeConfigs) {
    if (e.scheduleData == key) return e.booster;
  }
  return BoosterType::None;
}

const BoosterTypeConfig* AppearNodeConfig::FindBooster(BoosterType type) const {
  for (const auto& b : BoosterTypeConfigs) {
    if (b.Type == type) return &b;
  }
  return nullptr;
}

std::string AppearNodeConfig::GetBoosterTitle(BoosterType type) const {
  const auto* b = FindBooster(type);
  // An unknown type gives an empty text without a log, while the picture lookups below report it.
  return b ? b->GuidTitle : std::string();
}

std::string AppearNodeConfig::GetBoosterDescription(BoosterType type) const {
  const auto* b = FindBooster(type);
  return b ? b->GuidDescription : std::string();
}

std::string AppearNodeConfig::GetBoosterQuestTitle(BoosterType type) const {
  const auto* b = FindBooster(type);
  return b ? b->QuestTitle : std::string();
}

std::optional<std::string> AppearNodeConfig::GetBoosterSprite(BoosterType type) const {
  // An entry with an empty picture name still returns a value; nullopt means the type has no entry
  // at all.
  if (const auto* b = FindBooster(type)) return b->BoosterSprite;
  spdlog::error("KHHONG CO HINH: {}: the type catalogue has no picture for this booster", BoosterTypeName(type));  // fixed text: tests read it
  return std::nullopt;
}

std::optional<std::string> AppearNodeConfig::GetBoosterMiniSprite(BoosterType type) const {
  if (const auto* b = FindBooster(type)) return b->BoosterMiniSprite;
  spdlog::error("KHHONG CO HINH: {}: the type catalogue has no picture for this booster", BoosterTypeName(type));  // fixed text: tests read it
  return std::nullopt;
}

std::string AppearNodeConfig::GetBoosterByNumber(BoosterType type, int number) {
  if (type == BoosterType::UnlimitedPlay || type == BoosterType::UnlimitedDoubleStar) {
    // The number counts minutes for these two kinds: 59 stays in minutes, 60 becomes 1 hour. Hours
    // are rounded to the nearest whole, halves upwards, so 89 gives 1 (1.48) and 90 gives 2 (1.5).
    if (number >= 60) return fmt::format("x{} Hours", Utils::FormatMoneyDot(std::lround(number / 60.0), ","));
    return fmt::format("x{} Min", Utils::FormatMoneyDot(number, ","));
  }
  return fmt::format("x{}", Utils::FormatMoneyDot(number, ","));
}

const BackgroundModel* AppearNodeConfig::GetBackgroundModel(const ScheduleData& key) const {
  for (const auto& b : BackgroundModels) {
    // One background serves a whole world: the level in the schedule is ignored.
    if (b.schedule.world == key.world) return &b;
  }
  return nullptr;
}

const PokerModel* AppearNodeConfig::GetPokerModel(int id) const {
  for (const auto& p : PokerModels) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// A chosen back whose id is not in the list gives null, so the caller has to provide for that.
const PokerModel* AppearNodeConfig::GetUserPoker(int chosenBack) const { return GetPokerModel(chosenBack); }

}  // namespace summit
