/*
 * Reads level files into desk cards, a draw-pile size and objects, and works out which boosters a
 * level offers. GameConfigs loads the text by world and level and hands it to LevelConfig::Parse,
 * which has ReadCard and ReadObject fill the entries. They all report through one error string,
 * which must be empty on entry, and the first fault discards the whole level. The booster lists
 * are computed on request from the parsed cards and the AppearNodeConfig catalogue.
 */
#include "config/level_config.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "config/appear_node_config.h"
#include "config/json_fields.h"
#include "engine/world.h"

namespace summit {

// Parse does not call this, so cards fresh from it still carry the file's own IsOpen.
void CardConfig::Init() {
  if (HasExtraType(ExtraType::Batter) || HasExtraType(ExtraType::Key) || HasExtraType(ExtraType::Lock)) IsOpen = true;
}

bool CardConfig::HasExtraType(ExtraType type) const {
  return std::any_of(ExtraConfigs.begin(), ExtraConfigs.end(), [&](const ExtraConfig& e) { return e.ClassType == type; });
}

bool CardConfig::HasExtraType(const ExtraConfig& config) const {
  auto it = std::find_if(ExtraConfigs.begin(), ExtraConfigs.end(),
                         [&](const ExtraConfig& e) { return e.ClassType == config.ClassType; });
  if (it == ExtraConfigs.end()) return false;
  if (it->ClassType != ExtraType::NumberGrow) return true;
  // Two number-grow obstacles match when their Index values agree in parity: 1 and 3 match, 1 and
  // 2 do not. Only the first such entry on the card is compared.
  return it->Index % 2 == config.Index % 2;
}

// Fills a list of at most three: first the boosters tied to a kind introduced at this level,
// provided some card of the level really has that kind, then the general ones. `full` turns true
// when the third goes in, and the loops then pass over what is left.
std::vector<BoosterType> LevelConfig::GetInsideBoosters(const ScheduleData& key) const {
  std::vector<BoosterType> offered;
  auto offer = [&](BoosterType type) {
    // None and the kinds this game does not play are never offered.
    if (type == BoosterType::None || !IsOfferedBooster(type)) return false;
    if (std::find(offered.begin(), offered.end(), type) == offered.end()) offered.push_back(type);
    return offered.size() > 2;  // full: stop building
  };
  // The boosters that come with a card or obstacle introduced on this level are offered first.
  const AppearNodeConfig& catalogue = AppearNodeConfig::Get();
  const CardTypeNodeConfig* card = catalogue.GetCardType(key);
  const ExtraTypeNodeConfig* extra = catalogue.GetExtraConfig(key);
  bool full = false;
  // The introduction is found by level, but entries are matched by kind, so another catalogue
  // entry of the same kind can add its booster too.
  for (const CardTypeNodeConfig& c : catalogue.CardTypeNodeConfigs) {
    if (full || !card || c.booster == BoosterType::None || c.cardType != card->cardType) continue;
    const bool present = std::any_of(Cards.begin(), Cards.end(), [&](const CardConfig& e) { return e.CardType == c.cardType; });
    if (present) full = offer(c.booster);
  }
  for (const ExtraTypeNodeConfig& x : catalogue.ExtraTypeNodeConfigs) {
    if (full || !extra || x.extraType != extra->extraType) continue;
    const auto count = std::count_if(Cards.begin(), Cards.end(), [&](const CardConfig& e) { return e.HasExtraType(x.extraType); });
    spdlog::info("EXTRA TYPE: {}: cards carrying the obstacle this level introduces", count);
    if (count >= 1) full = offer(x.booster);
  }
  // MultipleStreaks goes first. If it brings the list from two to three, FullFlip is left out;
  // with a single booster before it, both can fit.
  if (!full && !offer(BoosterType::MultipleStreaks)) offer(BoosterType::FullFlip);
  std::sort(offered.begin(), offered.end(), [](BoosterType a, BoosterType b) { return a > b; });
  return offered;
}

std::vector<BoosterType> LevelConfig::GetOutsideBoosters() {
  return {BoosterType::BellaBlessing, BoosterType::MultipleStreaks, BoosterType::FullFlip};
}

std::vector<BoosterType> LevelConfig::GetBoosters(const ScheduleData& key) const {
  std::vector<BoosterType> all = GetInsideBoosters(key);
  for (BoosterType type : GetOutsideBoosters()) {
    // Keeps a kind from appearing twice: an inside list that already has MultipleStreaks and
    // FullFlip gains at most BellaBlessing.
    if (std::find(all.begin(), all.end(), type) == all.end()) all.push_back(type);
  }
  return all;
}

namespace {
bool ReadCard(const nlohmann::json& item, const std::string& where, CardConfig& card, std::string& error) {
  // JsonFields treats every key of a non-object as absent, so without this test such an entry
  // would pass as a default card.
  if (!item.is_object()) {
    error = where + " must be an object";
    return false;
  }
  namespace limits = level_limits;
  JsonFields f(item, where, error);
  int type = 0;
  f.Int("CardType", type);
  card.CardType = static_cast<CardType>(type);
  f.Vector2("Position", card.Position, limits::kPosition);
  f.Float("EulerAngles", card.EulerAngles, -limits::kAngle, limits::kAngle);
  f.Int("Index", card.Index, -limits::kIndex, limits::kIndex);
  f.Int("zIndex", card.zIndex, -limits::kHeight, limits::kHeight);
  f.Bool("IsOpen", card.IsOpen);
  f.String("ExtraContent", card.ExtraContent);
  if (const auto* extras = f.Array("ExtraConfigs", limits::kExtras)) {
    // `ef` shares the error string, so a bad obstacle turns Ok false and ends the loop. The
    // half-read obstacle is still pushed, but it goes away with the refused card.
    for (size_t i = 0; i < extras->size() && f.Ok(); ++i) {
      const auto& e = (*extras)[i];
      const std::string at = f.Where("ExtraConfigs") + "[" + std::to_string(i) + "]";
      if (!e.is_object()) {
        error = at + " must be an object";
        break;
      }
      JsonFields ef(e, at, error);
      ExtraConfig extra;
      int kind = 0;
      ef.Int("ClassType", kind);
      extra.ClassType = static_cast<ExtraType>(kind);
      ef.Int("Index", extra.Index, -limits::kIndex, limits::kIndex);
      card.ExtraConfigs.push_back(extra);
    }
  }
  return f.Ok();
}

bool ReadObject(const nlohmann::json& item, const std::string& where, ObjectConfig& object, std::string& error) {
  if (!item.is_object()) {
    error = where + " must be an object";
    return false;
  }
  JsonFields f(item, where, error);
  f.String("Type", object.Type);
  f.Vector2("Position", object.Position, level_limits::kPosition);
  f.Float("EulerAngles", object.EulerAngles, -level_limits::kAngle, level_limits::kAngle);
  return f.Ok();
}
}  // namespace

std::optional<LevelConfig> LevelConfig::Parse(const std::string& text, std::string& error) {
  auto json = JsonFields::ParseObject(text, error);
  if (!json) return std::nullopt;
  LevelConfig level;
  namespace limits = level_limits;
  JsonFields f(*json, "", error);
  f.Int("HandCount", level.HandCount, INT_MIN, limits::kHandCount);
  f.Float("Scale", level.Scale, -FLT_MAX, limits::kScale);
  if (const auto* cards = f.Array("Cards", limits::kCards)) {
    // Array has already refused a list longer than kCards, so this reservation is bounded.
    level.Cards.reserve(cards->size());
    for (size_t i = 0; i < cards->size(); ++i) {
      CardConfig card;
      if (!ReadCard((*cards)[i], "Cards[" + std::to_string(i) + "]", card, error)) return std::nullopt;
      level.Cards.push_back(std::move(card));
    }
  }
  if (const auto* objects = f.Array("Objects", limits::kObjects)) {
    for (size_t i = 0; i < objects->size(); ++i) {
      ObjectConfig object;
      if (!ReadObject((*objects)[i], "Objects[" + std::to_string(i) + "]", object, error)) return std::nullopt;
      level.Objects.push_back(std::move(object));
    }
  }
  // Catches faults in HandCount, Scale or the two lists themselves; Array returned null after
  // those, so the loops were skipped.
  if (!f.Ok()) return std::nullopt;
  return level;
}

// The chapter plays no part: world 2, level 15 gives "Games/Levels/2/15".
std::string GameConfigs::LevelPath(const ScheduleData& schedule) {
  return "Games/Levels/" + std::to_string(schedule.world) + "/" + std::to_string(schedule.level);
}

std::optional<LevelConfig> GameConfigs::GetLevelConfig(const ScheduleData& schedule, std::string& error) {
  // Set before loading, so it names the level asked for even when reading fails.
  Schedule = schedule;
  const std::string path = LevelPath(Schedule);
  const auto text = GetWorld()->GetResources().LoadText(path);
  if (!text) {
    error = "level file " + path + " not found";
    return std::nullopt;
  }
  // The fixed text (tests read it), then the file's start: a level file may be of any size.
  constexpr size_t kLogged = 2048;
  spdlog::info("LEVEL CONFIG: {}{} ({} bytes)", std::string_view(*text).substr(0, kLogged),
               text->size() > kLogged ? "..." : "", text->size());
  auto level = LevelConfig::Parse(*text, error);
  if (!level) error = path + ": " + error;
  return level;
}

}  // namespace summit
