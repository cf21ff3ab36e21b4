/*
 * Creates boosters as child nodes, starts them and lets the active ones react to desk changes.
 * Picked boosters and those from the bar both go through UseBooster, which adds them to boosters,
 * the list read by the act step, the streak factor and IsHasBooster. Effects started by special
 * cards stay out of that list. Store boosters make no booster here: UserBooster turns a unit into
 * a card for the right-hand pile.
 */
#include "boosters/booster_manager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "board/desk.h"
#include "board/effects.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "boosters/booster_effects.h"
#include "boosters/booster_reports.h"
#include "core/quest_reports.h"
#include "data/dadidirud_data.h"
#include "engine/world.h"
#include "shell/sound_manager.h"

namespace summit {

bool IsLevelPlaying() {
  const GameDesk* desk = GameDesk::TryInstance();
  return desk && desk->IsPlaying && !desk->IsGameOver;
}

void BaseBooster::ShowEffectEveryOnce() {
  // OpenPoker may return true after many desk changes; while showing stays set, the banner and
  // sound are not repeated.
  if (showing) return;
  showing = true;
  TheEffects().BoosterEffect(boosterType);
  SoundManager::Instance()->PlaySound("Sounds/efffect/effect_ui_booster_scissors");  // the folder as the sound set names it
}

void BoosterManager::Awake() {
  MonoSingleton::Awake();
  // A duplicate manager must not be the one the board reaches through BoardBoosters.
  if (!IsDuplicate()) engine::ProvideService<BoardBoosters>(this, *this);
}

void BoosterManager::StartRockets() { AppendNormalBooster<RocketBooster>(0); }
void BoosterManager::StartColorMatch(int color) { AppendNormalBooster<ColorMatchBooster>(color); }

BaseBooster* BoosterManager::CreateBoosterByType(BoosterType type) {
  std::unique_ptr<BaseBooster> booster = BoosterClasses::GetStringType(type);
  if (!booster) return nullptr;
  booster->SetName(BoosterTypeName(type));
  // The node tree takes ownership, so the pointer returned here and kept in boosters is a borrowed
  // one.
  return static_cast<BaseBooster*>(AddChild(std::move(booster)));
}

BaseBooster* BoosterManager::UseBooster(BoosterType type) {
  BaseBooster* booster = CreateBoosterByType(type);
  if (!booster) {
    spdlog::error("CREATE BOOSTER FAIL: {}", BoosterTypeName(type));  // fixed text: tests read it
    return nullptr;
  }
  // Set before OnStart runs, since ShowEffectEveryOnce chooses the banner by boosterType.
  booster->boosterType = type;
  if (PackData* pack = PackData::Get()) pack->UseBoosters(type);  // un-picked, one unit spent, saved
  ReportBoosterUse(type);
  boosters.push_back(booster);
  return booster;
}

void BoosterManager::OnStart(const std::vector<BoosterType>& levelBoosters, std::function<void()> callback) {
  const PackData* pack = PackData::Get();
  const std::vector<BoosterType> picked = pack ? pack->GetPickedBoosters(levelBoosters) : std::vector<BoosterType>{};
  spdlog::info("BOOSTER : {}: boosters picked before the level", picked.size());
  startQueue_ = std::make_unique<TaskQueueOnByoneUtility>();
  for (BoosterType type : picked) {
    BaseBooster* booster = UseBooster(type);
    if (!booster) continue;
    // Each OnStart has to call done, or the queue would not move on to the next booster and the
    // callback. Units of all picked boosters are spent in this loop, before Run.
    startQueue_->AddTask({booster, "OnStart", [booster](TaskQueueOnByoneUtility::Done done) { booster->OnStart(done); }});
  }
  startQueue_->Run(std::move(callback));
}

void BoosterManager::PutBooster(BoosterType type) {
  if (BaseBooster* booster = UseBooster(type)) {
    booster->OnStart({});
    booster->OnPut();
  }
  spdlog::info("USER BOOSTER: {}", BoosterTypeName(type));
  ActiveBooster();
}

bool BoosterManager::UserBooster(BoosterType type, engine::Vec3 position) {
  const GameDesk* desk = GameDesk::TryInstance();
  auto* hand = HandCardSystem::TryInstance();
  PackData* pack = PackData::Get();
  if (!desk || !hand || !desk->IsTapAccepted() || !hand->IsClickEnable) return false;
  if (!pack || pack->GetValueBooster(type) <= 0) return false;
  CardConfig entry;
  // Every kind but Rocket becomes a wild card here, so callers should pass Wild or Rocket only.
  entry.CardType = type == BoosterType::Rocket ? CardType::SellRocket : CardType::Wild;
  BaseCard* card = hand->GetBaseCard(entry);
  // The card is made before the unit is spent, so a failure here costs the player nothing.
  if (!card) {
    spdlog::error("KHONG TAO DC CARD");
    return false;
  }
  DadidirudData::Instance()->UseBoosterCommodity(type, 1);  // spends and saves
  const bool rocket = type == BoosterType::Rocket;
  ReportStoreBoosterUse(type);
  TheQuests().DoQuest(rocket ? QuestType::UseRocket : QuestType::UseWild, 1);
  OperatingHelper::Instance()->ClearStep();
  card->SetWorldPosition(position);
  card->SetLocalScale(0.5f);  // it grows out of the button on its way
  hand->AppendRightCardNormal(card, {});
  return true;
}

void BoosterManager::HoldTaps() {
  ++tapHolds_;
  GameDesk::Instance()->IsClickEnable = false;
  HandCardSystem::Instance()->IsClickEnable = false;
}

void BoosterManager::ReleaseTaps() {
  if (tapHolds_ > 0) --tapHolds_;
  // With two effects running the count is 2: the first release leaves 1 and returns, the second
  // reaches 0 and gives taps back.
  if (tapHolds_ > 0) return;
  GameDesk::Instance()->IsClickEnable = true;
  HandCardSystem::Instance()->IsClickEnable = true;
}

void BoosterManager::ActiveBooster() {
  // Every change of a frame is seen by one act step at its end.
  if (actPending_) return;
  actPending_ = true;
  GetWorld()->AtEndOfFrame(this, [this] { ActNow(); });
}

void BoosterManager::ActNow() {
  // Cleared before the boosters act, so a desk change they cause books another act step instead of
  // being dropped.
  actPending_ = false;
  // A copy, so the loops hold even if a booster changes the list. Every ClosePoker runs before the
  // first OpenPoker.
  const std::vector<BaseBooster*> snapshot = boosters;
  for (BaseBooster* booster : snapshot) booster->ClosePoker();
  for (BaseBooster* booster : snapshot) {
    if (booster->OpenPoker()) booster->ShowEffectEveryOnce();
  }
}

int BoosterManager::MultipleStreaks() const {
  int product = 1;
  // Two active boosters with a factor of 2 give 1 * 2 * 2 = 4.
  for (const BaseBooster* booster : boosters) product *= booster->MultipleStreaks();
  return product;
}

bool BoosterManager::IsHasBooster(BoosterType type) const {
  return std::any_of(boosters.begin(), boosters.end(), [type](const BaseBooster* b) { return b->boosterType == type; });
}

}  // namespace summit
