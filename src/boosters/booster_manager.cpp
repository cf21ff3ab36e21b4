#include "boosters/booster_manager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "board/effects.h"
#include "boosters/booster_effects.h"
#include "boosters/booster_reports.h"
#include "engine/world.h"
#include "shell/sound_manager.h"

namespace summit {

void BaseBooster::ShowEffectEveryOnce() {
  if (showing) return;
  showing = true;
  TheEffects().BoosterEffect(boosterType);
  SoundManager::Instance()->PlaySound("Sounds/efffect/effect_ui_booster_scissors");  // the folder as the sound set names it
}

void BoosterManager::Awake() {
  MonoSingleton::Awake();
  if (!IsDuplicate()) engine::ProvideService<BoardBoosters>(this, *this);
}

void BoosterManager::StartRockets() { AppendNormalBooster<RocketBooster>(0); }
void BoosterManager::StartColorMatch(int color) { AppendNormalBooster<ColorMatchBooster>(color); }

BaseBooster* BoosterManager::CreateBoosterByType(BoosterType type) {
  std::unique_ptr<BaseBooster> booster = BoosterClasses::GetStringType(type);
  if (!booster) return nullptr;
  booster->SetName(BoosterTypeName(type));
  return static_cast<BaseBooster*>(AddChild(std::move(booster)));
}

void BoosterManager::OnStart(const std::vector<BoosterType>& globalBoosterTypes, std::function<void()> callback) {
  spdlog::info("BOOSTER : {}", globalBoosterTypes.size());
  if (globalBoosterTypes.empty()) {
    if (callback) callback();
    return;
  }
  startQueue_ = std::make_unique<TaskQueueOnByoneUtility>();
  for (BoosterType type : globalBoosterTypes) {
    ReportBoosterUse(type);
    BaseBooster* booster = CreateBoosterByType(type);
    if (!booster) {
      spdlog::error("CREATE BOOSTER FAIL: {}", BoosterTypeName(type));  // fixed text: tests read it
      continue;
    }
    booster->boosterType = type;
    startQueue_->AddTask({booster, "OnStart", [booster](TaskQueueOnByoneUtility::Done done) { booster->OnStart(done); }});
    boosters.push_back(booster);
  }
  startQueue_->Run(std::move(callback));
}

void BoosterManager::ActiveBooster() {
  // Every change of a frame is seen by one act step at its end.
  if (actPending_) return;
  actPending_ = true;
  GetWorld()->AtEndOfFrame(this, [this] { ActNow(); });
}

void BoosterManager::ActNow() {
  actPending_ = false;
  const std::vector<BaseBooster*> snapshot = boosters;
  for (BaseBooster* booster : snapshot) booster->ClosePoker();
  for (BaseBooster* booster : snapshot) {
    if (booster->OpenPoker()) booster->ShowEffectEveryOnce();
  }
}

int BoosterManager::MultipleStreaks() const {
  int product = 1;
  for (const BaseBooster* booster : boosters) product *= booster->MultipleStreaks();
  return product;
}

bool BoosterManager::IsHasBooster(BoosterType type) const {
  return std::any_of(boosters.begin(), boosters.end(), [type](const BaseBooster* b) { return b->boosterType == type; });
}

}  // namespace summit
