// The level file: any text is read as a level or refused with a reason, and a level that is read
// gives what the desk asks of it.
#include "config/level_config.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto level = summit::LevelConfig::Parse(fuzz::Text(data, size), error);
  fuzz::Check(level || !error.empty(), "a refused level file says why");
  if (!level) return 0;
  namespace limits = summit::level_limits;
  fuzz::Check(level->HandCount <= limits::kHandCount && level->Cards.size() <= limits::kCards, "sizes are bounded");
  for (summit::CardConfig card : level->Cards) {
    card.Init();
    const engine::Vec2 at = card.GetPosition();
    fuzz::Check(at.x >= -limits::kPosition && at.x <= limits::kPosition, "positions are bounded");
    for (const auto& extra : card.ExtraConfigs) fuzz::Check(card.HasExtraType(extra), "a card has its own obstacles");
  }
  return 0;
}
