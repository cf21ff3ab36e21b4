/*
 * Checks that the pictures and sounds named by the mini-games can be made. The art module makes
 * them by path; the slot symbols and prize sprites get their paths from the shipped JSON configs,
 * which are read from the source tree. A path that leads to nothing fails with its name in the
 * message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "art/art.h"
#include "config/appear_node_config.h"
#include "engine/hash.h"
#include "rewards/lucky_wheel.h"
#include "rewards/reward_sounds.h"
#include "rewards/slot_game.h"

namespace {

using namespace summit;

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up only
// in what the caller checks.
std::string ShippedText(const std::string& path) {
  std::ifstream in(std::string(SUMMIT_SOURCE_DIR) + "/assets/" + path + ".json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Hashes the pixel bytes alone, not the width or height. Equal pixels give equal hashes, so six
// different hashes prove six different pictures.
uint64_t Fingerprint(const engine::Image& img) {
  engine::Fnv1a h;
  h.Bytes(img.rgba.data(), img.rgba.size());
  return h.h;
}

TEST(MiniGameArt, TheSlotMachineShipsSixDistinctSymbols) {
  const SlotConfig config = SlotConfig::Parse(ShippedText(SlotConfig::kPath));
  ASSERT_EQ(config.symbols.size(), static_cast<size_t>(SlotConfig::kSymbols));
  std::set<uint64_t> pictures;
  for (int id = 0; id < SlotConfig::kSymbols; ++id) {
    const SymbolModel* symbol = config.getSymbolById(id);
    ASSERT_NE(symbol, nullptr) << id;
    const auto img = art::MakeImage(symbol->sprSymbol, 0.5f);
    ASSERT_TRUE(img && img->Valid()) << symbol->sprSymbol;
    pictures.insert(Fingerprint(*img));
  }
  EXPECT_EQ(pictures.size(), 6u);
}

TEST(MiniGameArt, EveryPrizeTheGamesPayHasItsPicture) {
  const AppearNodeConfig catalogue = AppearNodeConfig::Parse(ShippedText(AppearNodeConfig::kPath));
  for (const WheelData& segment : WheelLuckyGame::Segments()) {
    const auto sprite = catalogue.GetBoosterSprite(segment.boosterType);
    ASSERT_TRUE(sprite) << BoosterTypeName(segment.boosterType);
    EXPECT_TRUE(art::MakeImage(*sprite, 0.5f)) << *sprite;
  }
  for (const char* name : {"Games/MiniGame/Wheel/wheel", "Games/MiniGame/Wheel/hub", "Games/MiniGame/Wheel/pointer",
                           "Games/MiniGame/Slot/cabinet", "Games/MiniGame/Slot/lever_up", "Games/MiniGame/Slot/lever_down",
                           "Games/MiniGame/LuckyGame/face", "Games/MiniGame/Wheel/icon", "Games/MiniGame/Slot/icon",
                           "Games/MiniGame/icon"}) {
    EXPECT_TRUE(art::MakeImage(name, 0.5f)) << name;
  }
  // Symbol ids run from 0 to 5, so this name must give nothing. Without this check, a maker that
  // answers to any name would pass the loops above.
  EXPECT_FALSE(art::MakeImage("Games/MiniGame/Slot/symbol6", 0.5f));
}

TEST(MiniGameArt, EverySoundTheGamesPlayIsMade) {
  for (const char* path : {RewardSounds::kTurning, RewardSounds::kReelStop, RewardSounds::kWheelPrize, RewardSounds::kCardTurn,
                           RewardSounds::kBomb, RewardSounds::kSlotWin, RewardSounds::kJackpot}) {
    const auto clip = art::MakeClip(path);
    ASSERT_TRUE(clip) << path;
    int peak = 0;
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The limit is 32767 × 0.891, about 29195.4, so a peak of 29195 passes and 29196 fails.
    EXPECT_LT(peak, 32767 * 0.891) << path << " stays under −1 dBFS";
  }
}

}  // namespace
