/*
 * Once the desk is ready to play, this picks the first open card that the level's catalogue entry
 * is about, locks the draw pile, and shows the target marker with the entry's guide text. From
 * then on two desk events drive it. The card event ends the introduction, or moves it along for a
 * colour obstacle, and the desk event reopens the draw pile when nothing fits. found_ holds the
 * card until Finish undoes the lock, the bubble, the marker and both subscriptions.
 */
#include "tutorial/tutorail_card.h"

#include <algorithm>

#include "board/base_extra.h"
#include "board/card_table.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "config/appear_node_config.h"
#include "tutorial/guide_timing.h"
#include "tutorial/tip_manager.h"

namespace summit {

namespace T = GuideTiming;

namespace {
BaseCard* FirstOpen(const GameDesk& desk, auto holds) {
  for (BaseCard* card : desk.Uppers) {
    if (holds(*card)) return card;
  }
  return nullptr;
}

// One rank above, a king giving an ace: the card that takes it.
int TakingCode(int code) { return (code + 13) % 52 + 1; }
}  // namespace

TutorailCard::TutorailCard() : MonoSingleton("TutorailCard") {}

void TutorailCard::Start() {
  const ScheduleData key = TheCardTable().Schedule();
  const AppearNodeConfig& catalogue = AppearNodeConfig::Get();
  // On a level the catalogue does not name nothing is subscribed, so none of the handlers below
  // ever runs.
  if (!catalogue.HasCardType(key) && !catalogue.HasExtraType(key)) return;
  GameDesk::Instance()->OnReadyPlayChanged.Add(this, [this] { OnReady(); });
}

void TutorailCard::OnDestroy() {
  // A desk that is already gone at teardown is skipped by the null check.
  if (auto* desk = GameDesk::TryInstance()) {
    desk->OnReadyPlayChanged.Remove(this);
    desk->OnCardChanged.Remove(this);
    desk->OnDestopChanged.Remove(this);
  }
}

// The two kinds differ when no open card matches. A card type keeps its subscription and tries
// again at the next ready event, while an obstacle has already unsubscribed and gets one try.
void TutorailCard::OnReady() {
  auto* desk = GameDesk::Instance();
  const ScheduleData key = TheCardTable().Schedule();
  const AppearNodeConfig& catalogue = AppearNodeConfig::Get();
  if (const CardTypeNodeConfig* intro = catalogue.GetCardType(key)) {
    BaseCard* card = FirstOpen(*desk, [intro](const BaseCard& c) { return c.Config.CardType == intro->cardType; });
    if (!card) return;
    desk->OnReadyPlayChanged.Remove(this);
    Introduce(card, intro->guide);
    return;
  }
  desk->OnReadyPlayChanged.Remove(this);
  const ExtraTypeNodeConfig* intro = catalogue.GetExtraConfig(key);
  if (!intro) return;
  const ExtraType type = intro->extraType;
  BaseCard* card = FirstOpen(*desk, [type](const BaseCard& c) { return c.Config.HasExtraType(type); });
  if (!card) return;
  obstacle_ = true;
  extraType_ = type;
  // Drawn first, as play begins: the card that takes it, and for a cobweb a second to do it again.
  auto* hand = HandCardSystem::Instance();
  // An Index of 5 gives 18 % 52 + 1 = 19, and 52 gives 65 % 52 + 1 = 14, so the code stays within
  // 1 to 52.
  hand->AppendLeftCard(TakingCode(card->Config.Index));
  if (type == ExtraType::Rope || type == ExtraType::Vine) hand->AppendLeftCard(TakingCode(card->Config.Index));
  Introduce(card, intro->guide);
}

void TutorailCard::Introduce(BaseCard* card, const std::string& guide) {
  found_ = card;
  auto* desk = GameDesk::Instance();
  HandCardSystem::Instance()->IsClickEnable = false;
  TipManager::Instance()->OpenTargetTip(card, 1);
  TipManager::Instance()->common->CreateGuide(guide, T::kIntroGuideShown);
  desk->OnCardChanged.Add(this, [this] { OnCardChanged(); });
  desk->OnDestopChanged.Add(this, [this] { OnDeskChanged(); });
}

// A colour obstacle keeps the introduction open for as long as an open card still carries the
// Color extra. Otherwise it ends when the introduced card is no longer among the open ones.
void TutorailCard::OnCardChanged() {
  auto* desk = GameDesk::Instance();
  auto* tips = TipManager::Instance();
  if (obstacle_ && extraType_ == ExtraType::Color) {
    BaseCard* colour = FirstOpen(*desk, [](const BaseCard& c) {
      return std::any_of(c.extras.begin(), c.extras.end(), [](const BaseExtra* e) { return e->extraType == ExtraType::Color; });
    });
    if (colour) {
      // colourTarget_ starts null, so the first card change swaps in the colour text even when the
      // card is still found_. The marker moves just for a different card, as Introduce has already
      // marked found_.
      if (colour != colourTarget_) {
        colourTarget_ = colour;
        tips->common->ChangeGuide(kColourText, 0);
        if (colour != found_) tips->OpenTargetTip(colour, 1);
      }
      return;
    }
  }
  if (!desk->IsUpper(found_)) Finish();
}

// Nothing on the desk fits the top card: the draw pile takes taps again, and the hint shows it.
void TutorailCard::OnDeskChanged() {
  auto* tips = TipManager::Instance();
  auto* hand = HandCardSystem::Instance();
  // Hides the hint only if it is still the one opened below. If that was opening 4 and another
  // caller has since made it 5, the markers belong to that caller and stay.
  if (myOpens_ != 0 && tips->Opens() == myOpens_) tips->HideTip();
  myOpens_ = 0;
  if (hand->IsClickEnable || GameDesk::Instance()->IsGameOver || !tips->OnlyHand()) return;
  hand->IsClickEnable = true;
  tips->OpenTip();
  myOpens_ = tips->Opens();
}

// Clearing found_ goes together with leaving both events, since OnCardChanged would otherwise ask
// the desk about a null card.
void TutorailCard::Finish() {
  auto* desk = GameDesk::Instance();
  HandCardSystem::Instance()->IsClickEnable = true;
  TipManager::Instance()->common->CloseGuide();
  desk->OnCardChanged.Remove(this);
  desk->OnDestopChanged.Remove(this);
  TipManager::Instance()->CloseTargetTip();
  found_ = nullptr;
}

}  // namespace summit
