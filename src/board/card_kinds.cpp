/*
 * Gives the special cards their setup and their effects. StartInitialized runs while the card is
 * being built, and CollectedToRightHand starts what the card does on the collected pile. Rockets
 * and colour matches are handed to the boosters service, while the fox works on the piles
 * directly.
 */
#include "board/card_kinds.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "board/board_boosters.h"
#include "board/effects.h"
#include "board/board_distances.h"
#include "board/board_timing.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

namespace {
constexpr int kNoFaceCode = -100;
constexpr int kFlyingOrder = 32667;
constexpr int kFoxCards = 3;

void PlaySound(const char* path) { SoundManager::Instance()->PlaySound(path); }
void BellaEffect() { TheEffects().BoosterEffect(BoosterType::BellaBlessing); }
void StartRockets() { TheBoosters().StartRockets(); }
}  // namespace

void WildCard::StartInitialized() {
  // Changes only this card's own copy of its entry, before Initialized reads the index.
  Config.Index = kNoFaceCode;
  PlaySound("Sounds/effect/effect_card_wildcard");
}

std::string ColorCard::GetFont() const { return GetColor() == 1 ? "Games/Cards/Extras/red" : "Games/Cards/Extras/black"; }

void ColorCard::SetFontSprite(bool state, int index) {
  // The picture is chosen again at each face change from the current Config.Index: 3 gives 3 % 2 =
  // 1 and red, 4 gives 0 and black.
  FrontPoker->SetSprite(GetFont());
  BaseCard::SetFontSprite(state, index);
}

void ColorCard::CollectedToRightHand() {
  BellaEffect();
  spdlog::info("COLOR CARD");
  TheBoosters().StartColorMatch(GetColor());
}

void GoldenCard::StartInitialized() { Config.Index = kNoFaceCode; }

void GoldenCard::CollectedToRightHand() {
  OperatingHelper::Instance()->ClearStep();
  BellaEffect();
  spdlog::info("GOLDEN CARD");
}

void FoxCard::StartInitialized() { PlaySound("Sounds/effect/effect_card_dog"); }

// Leaving is the callback of adding the cards, so once the game is over the fox brings nothing and
// stays on the pile.
void FoxCard::CollectedToRightHand() {
  BellaEffect();
  OperatingHelper::Instance()->ClearStep();
  auto* desk = GameDesk::Instance();
  desk->AppendBusyTime(T::kFoxBusy);
  // The cards join before a draw looks at the pile, so drawing the fox never empties it.
  if (!desk->IsGameOver) HandCardSystem::Instance()->AppendLeftCards(kFoxCards, [] { LeaveCollectedPile(); });
  spdlog::info("FOX CARD");
}

void FoxCard::LeaveCollectedPile() {
  auto* hand = HandCardSystem::Instance();
  // The callback may come after another card has covered the fox or the pile has changed; then
  // nothing flies off.
  if (!dynamic_cast<FoxCard*>(hand->_RightHandGroup->GetTop())) return;
  BaseCard* fox = hand->FlyRightCard();
  fox->UpdateOrderLayer(kFlyingOrder);
  tw::Kill(fox->MoveId());  // it may still be landing
  // Whole turns from its spin onto the pile are dropped, so it tips over instead of spinning back.
  engine::Vec3 euler = fox->LocalEuler();
  // A spin of 750 becomes 30, which is already the target angle; from 750 the tween would unwind
  // two whole turns.
  euler.z = std::fmod(euler.z, 360.0f);
  fox->SetLocalEuler(euler);
  const engine::Vec3 below = fox->WorldPosition() - engine::Vec3{0, BoardDistance::kFoxDrop, 0};
  tw::NewSequence(fox)
      .Append(tw::Move(*fox, below, T::kFoxLeave))
      .Join(tw::Spin(*fox, {30, 0, 30}, T::kFoxLeave))
      .OnComplete([fox] {
        fox->Destroy();
        // Goes through the desk instance and not the fox, which has just been destroyed.
        GameDesk::Instance()->DestopChanged();
      });
}

void RocketCard::CollectedToRightHand() {
  OperatingHelper::Instance()->ClearStep();
  BellaEffect();
  StartRockets();
  spdlog::info("ROCKET CARD");
}

// Unlike RocketCard, this neither clears the undo step nor plays the booster effect.
void SellRocketCard::CollectedToRightHand() { StartRockets(); }

}  // namespace summit
