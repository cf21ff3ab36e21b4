#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/card_type.h"
#include "core/booster_type.h"
#include "core/schedule_data.h"
#include "engine/math.h"
#include "core/extra_type.h"
#include "shell/mono_singleton.h"

namespace summit {

// What a level file may ask for, far beyond any real level; a file past these is refused before
// anything is made for it.
namespace level_limits {
inline constexpr int kHandCount = 1000;     // cards in the draw pile
inline constexpr size_t kCards = 1000;      // desk cards
inline constexpr size_t kExtras = 16;       // obstacles on one card
inline constexpr size_t kObjects = 1000;    // decorative objects
inline constexpr float kPosition = 1000;    // |x|, |y| in desk units
inline constexpr float kScale = 100;
inline constexpr float kAngle = 3600;       // degrees either way
inline constexpr int kHeight = 100000;      // |zIndex|
inline constexpr int kIndex = 100000;       // |Index| of a card or obstacle
}  // namespace level_limits

// One obstacle attached to a desk card.
struct ExtraConfig {
  ExtraType ClassType{};
  int Index = 0;
};

// One desk card of a level file; copied, never shared.
struct CardConfig {
  summit::CardType CardType = summit::CardType::Number;
  engine::Vec2 Position;
  float EulerAngles = 0;
  int Index = 0;
  int zIndex = 0;
  bool IsOpen = false;
  std::vector<ExtraConfig> ExtraConfigs;
  std::string ExtraContent;

  // Cards holding a batter, key or lock are laid out as open cards, whatever the file says.
  void Init();
  // Where the card lies on the desk; the layout's origin sits a little below the desk's.
  engine::Vec2 GetPosition() const { return {Position.x, Position.y + 0.38f}; }
  bool HasExtraType(ExtraType type) const;
  // The first obstacle of the same kind; number-grow obstacles must also grow the same way.
  bool HasExtraType(const ExtraConfig& config) const;
};

struct ObjectConfig {
  std::string Type;
  engine::Vec2 Position;
  float EulerAngles = 0;
};

// A level file: the desk cards, the draw-pile size and decorative objects.
struct LevelConfig {
  int HandCount = 0;
  float Scale = 0;
  std::vector<CardConfig> Cards;
  std::vector<ObjectConfig> Objects;

  // The in-level boosters this level offers (at most three), largest kind first.
  std::vector<BoosterType> GetInsideBoosters(const ScheduleData& key) const;
  static std::vector<BoosterType> GetOutsideBoosters();
  // The inside boosters, then the outside ones not already offered.
  std::vector<BoosterType> GetBoosters(const ScheduleData& key) const;

  // Reads a level file; none, with `error` naming the fault, when the text is not a level.
  static std::optional<LevelConfig> Parse(const std::string& text, std::string& error);
};

// Reads the level file of a level.
class GameConfigs : public MonoSingleton<GameConfigs> {
 public:
  GameConfigs() : MonoSingleton("GameConfigs") {}

  ScheduleData Schedule = ScheduleData::Empty();  // the level read last
  // The level's file, or none with the reason in `error`.
  std::optional<LevelConfig> GetLevelConfig(const ScheduleData& schedule, std::string& error);
  static std::string LevelPath(const ScheduleData& schedule);
};

}  // namespace summit
