// The type catalogue: any text gives a catalogue (broken entries are left out), and every question
// the game asks of it is answered.
#include "config/appear_node_config.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogging();
  const summit::AppearNodeConfig catalogue = summit::AppearNodeConfig::Parse(fuzz::Text(data, size));
  for (const summit::ScheduleData key : {summit::ScheduleData(1, 0, 6), summit::ScheduleData(3, 0, 46)}) {
    (void)catalogue.GetBoosters(key);
    (void)catalogue.GetCardType(key);
    (void)catalogue.GetExtraConfig(key);
    (void)catalogue.GetBackgroundModel(key);
    (void)catalogue.HasCardType(key);
    (void)catalogue.GetUnLockBooster(key);
  }
  for (const auto& booster : catalogue.GetAllPackBoosters()) {
    (void)catalogue.GetBoosterTitle(booster);
    (void)catalogue.GetBoosterSprite(booster);
    (void)summit::AppearNodeConfig::GetBoosterByNumber(booster, 90);
  }
  for (const auto& poker : catalogue.PokerModels) fuzz::Check(catalogue.GetPokerModel(poker.id), "every card back is found");
  return 0;
}
