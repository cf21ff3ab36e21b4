#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/card_type.h"
#include "core/booster_type.h"
#include "core/schedule_data.h"
#include "core/extra_type.h"
#include "shell/mono_singleton.h"

namespace summit {

// A special card kind and the level that introduces it.
struct CardTypeNodeConfig {
  std::string guide;  // the hint shown when the kind is met for the first time
  summit::CardType cardType = summit::CardType::Number;
  BoosterType booster = BoosterType::None;  // what comes with the introduction
  ScheduleData scheduleData;
};

// An obstacle kind and the level that introduces it; with `Index`, the obstacle entry that marks
// the desk card the hint points at.
struct ExtraTypeNodeConfig {
  std::string guide;
  summit::ExtraType extraType{};
  int Index = 0;
  BoosterType booster = BoosterType::None;
  ScheduleData scheduleData;
};

// Texts and pictures (art names) of one booster kind.
struct BoosterTypeConfig {
  std::string QuestTitle;
  std::string GuidTitle;
  std::string GuidDescription;
  std::string BoosterSprite;
  std::string BoosterMiniSprite;
  BoosterType Type = BoosterType::None;
};

struct BackgroundModel {
  ScheduleData schedule;  // only its world counts
  std::string sprBackground;
};

// One card back; `id` is the number the save record keeps.
struct PokerModel {
  int id = 0;
  std::string name;
  std::string spr;
  std::string icon;
};

// The type catalogue: which level introduces each special card and obstacle (and the booster
// and hint that come with it), the texts and pictures of the boosters, the table of each world
// and the card backs. Read once per run from "Games/Configs/AppearNodeConfig".
class AppearNodeConfig {
 public:
  static constexpr const char* kPath = "Games/Configs/AppearNodeConfig";
  // The boosters every player may use from the start.
  static constexpr BoosterType kAlwaysUsable[] = {BoosterType::BellaBlessing, BoosterType::MultipleStreaks,
                                                  BoosterType::FullFlip, BoosterType::BurnRope,
                                                  BoosterType::SnakeEliminate};

  std::vector<CardTypeNodeConfig> CardTypeNodeConfigs;
  std::vector<ExtraTypeNodeConfig> ExtraTypeNodeConfigs;
  std::vector<BoosterTypeConfig> BoosterTypeConfigs;
  std::vector<BackgroundModel> BackgroundModels;
  std::vector<PokerModel> PokerModels;

  // The catalogue of the running game, read on first use; empty (with the reason logged) when
  // the resource is missing or broken.
  static const AppearNodeConfig& Get();
  // Reads a catalogue text; entries that do not parse are logged and left out.
  static AppearNodeConfig Parse(const std::string& text);

  // The boosters usable at the level being played, ascending.
  std::vector<BoosterType> GetBoosters(const ScheduleData& key) const;
  bool IsUsable(BoosterType type, const ScheduleData& key) const;
  std::vector<BoosterType> GetAllRandomBoosters() const;
  std::vector<BoosterType> GetAllPackBoosters() const;
  BoosterType GetRandomBooster(const ScheduleData& key) const;

  // Introductions by level number alone (world and chapter are not compared).
  bool HasCardType(const ScheduleData& key) const { return GetCardType(key) != nullptr; }
  const CardTypeNodeConfig* GetCardType(const ScheduleData& key) const;
  bool HasExtraType(const ScheduleData& key) const { return GetExtraConfig(key) != nullptr; }
  const ExtraTypeNodeConfig* GetExtraConfig(const ScheduleData& key) const;
  bool HasCardType(summit::CardType type) const;
  bool HasExtraType(summit::ExtraType type) const;
  // The booster of the introduction at exactly this key, or None.
  BoosterType GetUnLockBooster(const ScheduleData& key) const;

  std::string GetBoosterTitle(BoosterType type) const;
  std::string GetBoosterDescription(BoosterType type) const;
  std::string GetBoosterQuestTitle(BoosterType type) const;
  std::optional<std::string> GetBoosterSprite(BoosterType type) const;
  std::optional<std::string> GetBoosterMiniSprite(BoosterType type) const;
  // The amount label of a reward: "x1,500", or for time-limited kinds "x30 Min" / "x2 Hours".
  static std::string GetBoosterByNumber(BoosterType type, int number);

  const BackgroundModel* GetBackgroundModel(const ScheduleData& key) const;
  const PokerModel* GetPokerModel(int id) const;
  const PokerModel* GetUserPoker(int chosenBack) const;

 private:
  const BoosterTypeConfig* FindBooster(BoosterType type) const;
};

// Holds the running game's catalogue for the whole run.
class AppearNodeConfigHolder : public MonoSingleton<AppearNodeConfigHolder> {
 public:
  static constexpr bool kRunLong = true;
  AppearNodeConfigHolder() : MonoSingleton("AppearNodeConfigHolder") {}
  std::optional<AppearNodeConfig> config;
};

}  // namespace summit
