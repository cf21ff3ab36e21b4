/*
 * Carries one level from its file to its result. LoadLevel reseeds the play stream, BuildDesk
 * creates the cards and sorts them into layers, and Deal flies them in; the last card to land
 * starts the draw pile, then the boosters, and only then does IsPlaying become true. During play,
 * taps go through OnFindObjects, cards leave through RemoveCard, and CheckOver notices the empty
 * desk. Pokers holds the cards still on the desk and Uppers the uncovered ones among them, so both
 * must change together. LevelCompleted and GiveUp are the two ways out, and IsGameOver lets only
 * the first of them take effect.
 */
#include "board/desk.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "board/board_data.h"
#include "board/board_distances.h"
#include "board/board_timing.h"
#include "board/card_manager.h"
#include "board/fork_snake.h"
#include "board/hand_piles.h"
#include "board/number_card.h"
#include "board/operating_helper.h"
#include "board/card_kinds.h"
#include "board/streaks.h"
#include "board/totem.h"
#include "board/board_boosters.h"
#include "board/card_table.h"
#include "board/desk_lessons.h"
#include "board/effects.h"
#include "config/appear_node_config.h"
#include "config/map_manager.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "core/quest_reports.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

namespace {
constexpr engine::Vec3 kDealFrom{-9.6f, 7.0f, -0.1f};
constexpr engine::Vec3 kDealPose{90, 90, 0};
constexpr long long kFirstLessonCoins = 5000;
constexpr const char* kConfetti = "Games/Particles/ConfettiExplosionRainbow";
constexpr const char* kLossWords = "Nice try!";
constexpr const char* kBombWords = "Boom! So close!";

void PlaySound(const char* path) { SoundManager::Instance()->PlaySound(path); }

// A card's box and stacking height, taken once per query.
struct Placed {
  const BaseCard* card;
  engine::OrientedBox box;
  float reach;  // half diagonal: boxes whose centres lie further apart than both reaches cannot meet
  int z;
  bool active;
};

Placed PlaceOne(const BaseCard* card) {
  const auto box = card->GetBox();
  // The reach is the length of the half extents: a box with halves 3 and 4 has reach 5.
  return {card, box, box.half.Length(), card->Config.zIndex, card->ActiveSelf()};
}

std::vector<Placed> Place(const std::vector<BaseCard*>& cards) {
  std::vector<Placed> placed;
  placed.reserve(cards.size());
  for (const BaseCard* card : cards) placed.push_back(PlaceOne(card));
  return placed;
}

bool Meet(const Placed& a, const Placed& b) {
  const float reach = a.reach + b.reach;
  // A cheap distance test on squares spares the exact overlap test for distant pairs. Two boxes of
  // reach 5 are dismissed once their centres are 10 or more apart.
  if ((a.box.center - b.box.center).SqrLength() >= reach * reach) return false;
  return engine::Overlaps(a.box, b.box);
}

// Whether no active card of `all` that overlaps `self` lies above it (or, with `below`, beneath it).
bool NoneBeside(const Placed& self, const std::vector<Placed>& all, bool below) {
  for (const Placed& other : all) {
    if (other.card == self.card || !other.active) continue;
    // Cards of equal height never cover each other, whichever direction is asked. Inactive cards
    // were skipped above, so a hidden card covers nothing.
    if (below ? other.z >= self.z : other.z <= self.z) continue;
    if (Meet(self, other)) return false;
  }
  return true;
}

bool Contains(const std::vector<BaseCard*>& list, const BaseCard* card) {
  return std::find(list.begin(), list.end(), card) != list.end();
}
}  // namespace

// Its update counts the busy times down (the busy activity asks for frames meanwhile).
GameDesk::GameDesk() : MonoSingleton("GameDesk") { EnableUpdate(true, engine::UpdateKind::Clock); }

void GameDesk::Start() {
  GetWorld()->AddActivity(this, [this] { return BusyTime > 0 || BusyStepTime > 0; });
  LoadLevel();
}

// The two timers run down separately and stop at 0. The Append methods keep the larger value
// instead of adding, so a request for 0.3 while 0.5 is left still leaves 0.5.
void GameDesk::Update(float dt) {
  if (BusyStepTime > 0) BusyStepTime = std::max(0.0f, BusyStepTime - dt);
  if (BusyTime > 0) BusyTime = std::max(0.0f, BusyTime - dt);
#ifdef SUMMIT_DEVELOPER
  if (GetWorld()->GetKeyDown('x')) LevelCompleted();
#endif
}

bool GameDesk::IsTop(const BaseCard* card, const std::vector<BaseCard*>& pokers) {
  return NoneBeside(PlaceOne(card), Place(pokers), false);
}

bool GameDesk::IsDown(const BaseCard* card, const std::vector<BaseCard*>& pokers) {
  return NoneBeside(PlaceOne(card), Place(pokers), true);
}

// Boxes are taken once for the whole list and then compared pair by pair; calling IsDown for each
// card would measure the list again every time.
std::vector<BaseCard*> GameDesk::CalcDown(const std::vector<BaseCard*>& all) {
  const auto placed = Place(all);
  std::vector<BaseCard*> down;
  for (size_t i = 0; i < all.size(); ++i) {
    if (NoneBeside(placed[i], placed, true)) down.push_back(all[i]);
  }
  return down;
}

bool GameDesk::IsOnDesk(const BaseCard* card) const { return Contains(Pokers, card); }
bool GameDesk::IsUpper(const BaseCard* card) const { return Contains(Uppers, card); }

// Null when the entry's card has left the desk or was never made. A card put in by ReplaceCoinCard
// carries the entry of the one it replaced, so it is still found.
BaseCard* GameDesk::FindByEntry(int entry) const {
  for (BaseCard* card : Pokers) {
    if (card->entry == entry) return card;
  }
  return nullptr;
}

bool GameDesk::IsTutorial() const { return TheCardTable().IsTutorial(); }

// Lessons and the levels that introduce a card or obstacle keep the file's faces.
bool GameDesk::IsRandom() const {
  if (IsTutorial()) return true;
  const ScheduleData key = TheCardTable().Schedule();
  const AppearNodeConfig& catalogue = AppearNodeConfig::Get();
  return catalogue.HasCardType(key) || catalogue.HasExtraType(key);
}

bool GameDesk::CalcTopCard(std::vector<BaseCard*>* opening) {
  const std::vector<BaseCard*> before = Uppers;
  Uppers.clear();
  // The loop works on a copy, so the indices into `placed` stay matched to their cards even if
  // opening a card were to change Pokers.
  const std::vector<BaseCard*> pokers = Pokers;
  const auto placed = Place(pokers);
  for (size_t i = 0; i < pokers.size(); ++i) {
    // Of two overlapping cards at heights 10 and 20, only the one at 20 passes; the other has to
    // wait until that one is gone or inactive.
    if (!NoneBeside(placed[i], placed, false)) continue;
    Uppers.push_back(pokers[i]);
    if (pokers[i]->TryOpenCard(true) && opening) opening->push_back(pokers[i]);
  }
  for (BaseCard* card : Uppers) {
    if (Contains(before, card)) continue;
    // Only cards that were not uncovered before count here. A plain number card keeps the undo
    // history; another kind, or a number card with an obstacle on it, clears it, and one such card
    // is enough to stop looking.
    if (!dynamic_cast<NumberCard*>(card) || !card->extras.empty()) {
      OperatingHelper::Instance()->ClearStep();
      return true;
    }
  }
  return false;
}

bool GameDesk::RemoveCard(BaseCard* card) {
  // A card already gone returns false here, before the quest reports, so removing it twice does
  // not count it twice.
  if (!IsOnDesk(card)) return false;
  QuestReports& quests = TheQuests();
  if (dynamic_cast<NumberCard*>(card)) {
    quests.DoQuest(QuestType::CollectColorCard, card->GetColor());
    quests.DoQuest(QuestType::CollectNumberCard, card->GetNumber());
    quests.DoQuest(QuestType::CollectSuitCard, card->GetSuit());
  } else if (dynamic_cast<SnakeCard*>(card)) {
    quests.DoQuest(QuestType::ClearSnake, 1);
  }
  std::erase(Pokers, card);
  std::erase(Uppers, card);
  // Must follow both erasures, because CheckOver judges by Pokers being empty and may end the
  // level at once. The card's node is not destroyed here; what becomes of it is the caller's
  // concern.
  CheckOver();
  return true;
}

void GameDesk::CheckOver() {
  // Without the IsPlaying test, a desk emptied before play begins would win too early, and the
  // removals inside LevelCompleted would call it again.
  if (IsPlaying && Pokers.empty()) LevelCompleted();
}

void GameDesk::ClearCard() {
  // Iterates over a copy so that cards leaving Pokers during their own ClearCard cannot invalidate
  // the loop.
  for (BaseCard* card : std::vector<BaseCard*>(Pokers)) card->ClearCard();
  OnCardChanged.Invoke();
}

void GameDesk::DestopChanged() {
  TheBoosters().ActiveBooster();
  OnDestopChanged.Invoke();
}

void GameDesk::LinkOnce(engine::Vec3 position) {
  auto* streaks = PlayStreaksSystem::Instance();
  streaks->AddStreakCoin(position, OperatingHelper::Instance()->GetLink());
  streaks->StreaksOnce();
}

bool GameDesk::CanTake(const BaseCard* card, const BaseCard* top) {
  if (!card || !top) return false;
  // A golden top takes a card that accepts it even when that card is not free. A wild top needs
  // both conditions, and any other top needs a free card that matches it.
  if (card->IsApplyGloden() && dynamic_cast<const GoldenCard*>(top)) return true;
  const bool wild = dynamic_cast<const WildCard*>(top) != nullptr;
  return (card->IsApplyGloden() && card->IsFree() && wild) || (card->IsFree() && card->CalcClickMatch(top));
}

bool GameDesk::OnFindObjects(const std::vector<engine::Node*>& hits) {
  if (!IsTapAccepted()) return false;
  BaseCard* top = HandCardSystem::Instance()->_RightHandGroup->GetTop();
  if (!top) return false;
  // The first hit that is an uncovered card decides the tap; covered cards and other nodes are
  // passed over. A busy card swallows the tap without effect, and a mismatch consumes it too but
  // does not raise OnClickCardChange.
  for (engine::Node* hit : hits) {
    auto* card = dynamic_cast<BaseCard*>(hit);
    if (!card || !IsUpper(card)) continue;
    if (card->IsBusy()) return true;
    // Tested ahead of CanTake, which would also accept this pair, because a golden top removes the
    // card by a different route from a match.
    if (card->IsApplyGloden() && dynamic_cast<const GoldenCard*>(top)) {
      card->DestoryByGolden();
    } else if (CanTake(card, top)) {
      card->DestoryByMatch(top);
    } else {
      card->MatchedError();
      PlaySound("Sounds/effect/effect_card_miss");
      return true;
    }
    OnClickCardChange.Invoke(true);
    return true;
  }
  return false;
}

void GameDesk::LoadLevel() {
  TheCardTable().OnLevelLoading();
  IsGameOver = false;
  IsPlaying = false;
  BusyTime = BusyStepTime = 0;
  IsClickEnable = true;
  cards.clear();
  Pokers.clear();
  Uppers.clear();
  levelConfig.reset();
  loadError.clear();
  levelStart = TheCardTable().CountLevelStart();
  // Reseeding comes before BuildDesk, since the random faces and the coin card swaps draw from the
  // play stream. On a failed load IsPlaying stays false, so the desk takes no taps.
  GetWorld()->ReseedPlay(levelStart);
  TheQuests().DoQuest(QuestType::Play, 1);
  std::string error;
  if (!BuildDesk(error)) {
    FailLoad(error);
    return;
  }
  Deal();
}

void GameDesk::FailLoad(const std::string& error) {
  loadError = error.empty() ? "the level could not be loaded" : error;
  spdlog::error("LOAD LEVEL: {}", loadError);
  TheCardTable().OnLevelLoadFailed();
}

bool GameDesk::BuildDesk(std::string& error) {
  levelConfig = GameConfigs::Instance()->GetLevelConfig(TheCardTable().Schedule(), error);
  if (!levelConfig) return false;
  const std::string path = GameConfigs::LevelPath(GameConfigs::Instance()->Schedule);
  // Written as a negation so that a NaN scale is refused as well as zero and negative ones.
  if (!(levelConfig->Scale > 0)) {
    error = path + ": Scale must be above 0";
    return false;
  }
  if (levelConfig->HandCount < 1) {
    error = path + ": HandCount must be at least 1";  // play begins with the first card drawn
    return false;
  }
  // Screens narrower than 16:9 shrink the desk to fit their width.
  GetWorld()->AddLayout(this, [this, scale = levelConfig->Scale] { SetLocalScale(scale * GetWorld()->NarrowScreenScale()); });

  auto* manager = CardManager::Instance();
  // IsRandom is true for levels that keep the file's faces, hence the negation: `random` here
  // means that each card gets a drawn face.
  const bool random = !IsRandom();
  if (!random) {
    // The file's faces are dealt as they stand, so each must be a card of the deck (0: none given).
    const auto& entries = levelConfig->Cards;
    auto bad = std::find_if(entries.begin(), entries.end(), [](const CardConfig& c) { return c.Index < 0 || c.Index > 52; });
    if (bad != entries.end()) {
      error = fmt::format("{}: Cards[{}].Index must be a face code from 1 to 52, or 0 for none", path, bad - entries.begin());
      return false;
    }
  }
  for (size_t i = 0; i < levelConfig->Cards.size(); ++i) {
    // Works on a copy, so Init leaves levelConfig as it was read.
    CardConfig entry = levelConfig->Cards[i];
    entry.Init();
    BaseCard* card = manager->GetBaseCard(entry, random);
    if (!card) continue;
    // This is the position in the file, not in `cards`. If entry 1 of three has no template, the
    // remaining cards keep entries 0 and 2.
    card->entry = static_cast<int>(i);
    // The card was created under CardManager, so it has to move under the desk before its local
    // position and angle are set.
    card->SetParent(this, false);
    const engine::Vec2 at = entry.GetPosition();
    card->SetLocalPosition({at.x, at.y, 0});
    card->SetLocalEuler({0, 0, entry.EulerAngles});
    card->ExtraInitialized();
    cards.push_back(card);
  }
  if (cards.empty()) {
    error = path + ": the level has no card to lay out";
    return false;
  }

  std::vector<std::vector<BaseCard*>> layers;
  // Peels the desk from the bottom up. If heights 0, 10 and 20 overlap in a chain, three passes
  // yield one card each, while a card at 20 that overlaps nothing goes into the first layer. The
  // lowest card left always qualifies, so each pass shrinks `cards` and the loop ends.
  for (auto down = CalcDown(cards); !down.empty(); down = CalcDown(cards)) {
    std::stable_sort(down.begin(), down.end(),
                     [](const BaseCard* a, const BaseCard* b) { return a->WorldPosition().x < b->WorldPosition().x; });
    for (BaseCard* card : down) {
      // Cards stay hidden until Deal shows them at their starting point.
      card->SetActive(false);
      std::erase(cards, card);
    }
    layers.push_back(std::move(down));
  }
  // There is at least one layer, because an empty desk was refused above. The swap must precede
  // the copy into Pokers, which would otherwise keep pointers to destroyed cards.
  if (!IsTutorial()) ReplaceCoinCard(layers.front());
  for (auto& layer : layers) Pokers.insert(Pokers.end(), layer.begin(), layer.end());
  return true;
}

void GameDesk::ReplaceCoinCard(std::vector<BaseCard*>& bottom) {
  std::vector<BaseCard*> candidates;
  for (BaseCard* card : bottom) {
    // Compares the exact type, so classes derived from NumberCard are not replaced, and neither
    // are cards that carry an obstacle.
    if (typeid(*card) == typeid(NumberCard) && card->extras.empty()) candidates.push_back(card);
  }
  auto& play = GetWorld()->PlayRandom();
  for (const CardProbability& p : HandCardSystem::Instance()->chances->DeskCardProbabilitys) {
    if (candidates.empty()) break;
    // Each listed kind gets one roll of its own and replaces at most one card. A picked card
    // leaves the candidates, so a later roll cannot pick it again.
    if (!MathUtility::Probability(p.probability)) continue;
    const int pick = play.Range(0, static_cast<int>(candidates.size()));
    BaseCard* old = candidates[static_cast<size_t>(pick)];
    candidates.erase(candidates.begin() + pick);
    CardConfig config;
    config.CardType = p.cardType;
    config.Position = old->Config.Position;
    config.EulerAngles = old->Config.EulerAngles;
    config.Index = old->Config.Index;
    config.zIndex = old->Config.zIndex;
    BaseCard* card = CardManager::Instance()->GetBaseCard(config, false);
    // If the new kind cannot be made, the old card simply stays in the layer; it is removed and
    // destroyed only once its replacement exists.
    if (!card) continue;
    card->entry = old->entry;
    card->SetParent(this, false);
    card->SetActive(false);
    std::erase(bottom, old);
    bottom.push_back(card);
    old->Destroy();
  }
}

void GameDesk::Deal() {
  const int count = static_cast<int>(Pokers.size());
  for (int i = 0; i < count; ++i) {
    BaseCard* card = Pokers[static_cast<size_t>(i)];
    // The file's heights give way to the deal order: the first card gets 0, the third 20. Lower
    // layers come first in Pokers, so a card that lay above another still does, and no two heights
    // are equal any more.
    card->Config.zIndex = 10 * i;
    card->UpdateOrderLayer(card->Config.zIndex);
    card->SetActive(true);
    card->UpdateFaceWithConfig();
    card->SetWorldPosition(kDealFrom);
    // Cards turn from edge-on as they fly in, unless the player asked for less motion.
    card->SetLocalEuler(PlayerSettings::IsReducedMotion() ? engine::Vec3{0, 0, card->Config.EulerAngles} : kDealPose);
    const engine::Vec2 at = card->Config.GetPosition();
    auto& deal = tw::NewSequence(card)
                     .Append(tw::LocalMove(*card, {at.x, at.y, 0}, T::kDealMove))
                     .Insert(T::kDealTurnStart, tw::Rotate(*card, {0, 0, card->Config.EulerAngles}, T::kDealTurn))
                     .SetDelay(T::kDealStagger * static_cast<float>(i));
    // The last card has the longest delay, so its landing ends the deal. BuildDesk refuses an
    // empty desk; with no last card, play would never begin.
    if (i + 1 == count) deal.OnComplete([this] { DealFinished(); });
  }
  PlaySound("Sounds/effect/effect_card_dice");
}

void GameDesk::DealFinished() {
  TheLessons().AttachLesson();
  HandCardSystem::Instance()->OnStart(levelConfig->HandCount, [this] { DelayStart(); });
  Totem::Instance()->Create(levelConfig->Objects);
  PlaySound("Sounds/effect/effect_card_handcardappear");
}

void GameDesk::DelayStart() {
  const std::vector<BoosterType> boosters = levelConfig->GetBoosters(TheCardTable().Schedule());
  // The steps are nested because each waits for the one before: boosters finish, the uncovered
  // cards are worked out, the right hand pile is checked, and then play opens. OnPlayChange fires
  // while IsPlaying is still false, so its listeners run before taps are accepted.
  TheBoosters().OnStart(boosters, [this] {
    CalcTopCard(nullptr);
    OnReadyPlayChanged.Invoke();
    HandCardSystem::Instance()->CheckRightHandCard([this] {
      OnPlayChange.Invoke();
      IsPlaying = true;
      CheckOver();  // a booster may have taken every card before play began
    });
  });
  TheCardTable().OnHandReady(boosters);
}

void GameDesk::LevelCompleted() {
  if (IsGameOver) return;
  IsPlaying = false;
  IsGameOver = true;
  TheCardTable().OnLevelOver();
  // A copy, because RemoveCard erases from Pokers during the sequence. It is empty when the last
  // card was just taken; otherwise the leftovers are collected from the top down, so heights 0, 10
  // and 20 leave as 20, 10, 0.
  std::vector<BaseCard*> remaining = Pokers;
  std::stable_sort(remaining.begin(), remaining.end(),
                   [](const BaseCard* a, const BaseCard* b) { return a->Config.zIndex > b->Config.zIndex; });
  auto finish = [this] {
    ShowConfettiWin();
    GetWorld()->StartRoutine(this, WaitingFinishCard());
  };
  if (remaining.empty()) {
    finish();
    return;
  }
  auto& sequence = tw::NewSequence(this);
  for (size_t i = 0; i < remaining.size(); ++i) {
    BaseCard* card = remaining[i];
    sequence.InsertCallback(T::kWinCollectStagger * static_cast<float>(i), [this, card] {
      LinkOnce(card->WorldPosition());
      // IsPlaying is already false, so the CheckOver inside RemoveCard does nothing even for the
      // last card.
      RemoveCard(card);
      card->HideAndRemoveAllExtra();
      HandCardSystem::Instance()->FromDeskToRightHandCard(card);
    });
  }
  sequence.OnComplete(finish);
}

void GameDesk::ShowConfettiWin() {
  auto& resources = GetWorld()->GetResources();
  if (!resources.HasTemplate(kConfetti) || PlayerSettings::IsReducedMotion()) return;
  std::vector<engine::Vec3> points{{0, 1.73f, 0}, {-6.42f, 1.73f, 0}, {4.33f, 1.73f, 0}, {0, -0.21f, 0}, {5.9f, -0.51f, 0}};
  auto& look = GetWorld()->LookRandom();
  // Shuffles the five points in place, swapping each position from the last down with one at or
  // before it. The look stream is used, so the play stream that decides the cards is not advanced.
  for (size_t i = points.size(); i > 1; --i) std::swap(points[i - 1], points[static_cast<size_t>(look.Range(0, static_cast<int>(i)))]);
  auto& sequence = tw::NewSequence(this);
  for (size_t i = 0; i < points.size(); ++i) {
    const engine::Vec3 at = points[i] + look.InsideUnitSphere();
    // The bursts start at 0, 0.5, 1, 1.5 and 2 seconds, each shifted by a random offset within one
    // unit of its point.
    sequence.InsertCallback(0.5f * static_cast<float>(i), [this, at] {
      PlaySound("Sounds/effect/ConfettiBomb");
      if (auto burst = GetWorld()->GetResources().Instantiate(kConfetti)) {
        engine::Node* node = AddChild(std::move(burst));
        node->SetWorldPosition(at);
        node->SetLocalScale({3, 3, 0});
      }
    });
  }
}

engine::Routine GameDesk::WaitingFinishCard() {
  co_await engine::WaitSeconds{T::kFinishWait};
  auto* hand = HandCardSystem::Instance();
  hand->_RightHandGroup->DestoryWhenSuccess({});
  PlayStreaksSystem::Instance()->DoHideAnimtor({});
  // Only the left pile carries a callback, so the level's closing steps wait for that pile alone
  // and start once.
  hand->_LeftHandGroup->DestoryWhenSuccess([this] { GetWorld()->StartRoutine(this, WaitingCompleteGame()); });
}

engine::Routine GameDesk::WaitingCompleteGame() {
  const LevelInfoData* info = TheCardTable().LevelInfo();
  const long long completion = info ? info->CompletionCoin : 0;
  co_await engine::EndOfFrame{};
  // The second label is chained to the end of the first, while the wait below runs on its own
  // clock and does not depend on either. `completion` is captured by value because the label may
  // outlast this routine.
  TheEffects().CreateCoinCombo({0, 0, 0}, PlayStreaksSystem::Instance()->StreaksCoins, "Time Bonus!!", [completion] {
    TheEffects().CreateCoinCombo({0, 0, 0}, completion, "Completion!!");
  });
  co_await engine::WaitSeconds{T::kCompleteWait};
  if (TheCardTable().IsFirstPlay()) {
    // The lesson's reward, paid once, flies to the coin counter before level 1 begins.
    if (BoardData::FinishFirstPlay(kFirstLessonCoins)) {
      TheEffects().CreateCoinCombo({0, 0, 0}, kFirstLessonCoins, "Tutorial Bonus!!");
      TheEffects().CreateCoinBurst({0, 0, 0}, OrderLayer::UI);
      co_await engine::WaitSeconds{T::kLessonRewardShown};
    }
    JoinFirstLevel();
  } else {
    OpenResult(true);
  }
}

void GameDesk::JoinFirstLevel() { TheCardTable().JoinFirstLevel(); }

void GameDesk::OpenResult(bool complete) {
  auto* streaks = PlayStreaksSystem::Instance();
  GameManager::Instance()->OnShowDialog(
      kResultDialog, BoardData::NewLevelMapData(complete, streaks->GetFirstStar(), streaks->GetSecondStar(),
                                                TheCardTable().Schedule()));
}

void GameDesk::GiveUp() {
  if (IsGameOver) return;
  PlaySound("Sounds/effect/effect_mission_lose");
  // Giving up before play has begun skips all of this: no loss is shown and no result opens, only
  // the flags below change. With IsGameOver set, a later LevelCompleted returns at once.
  if (IsPlaying) {
    TheCardTable().OnLevelOver();
    TheEffects().ShowLoss(BombWentOff ? kBombWords : kLossWords, PlayStreaksSystem::Instance()->StreaksCoins);
    auto* hand = HandCardSystem::Instance();
    hand->_LeftHandGroup->DestoryWhenFaild({});
    hand->_RightHandGroup->DestoryWhenFaild({});
    auto showResult = [this] {
      spdlog::info("ASDSADSA: the level is lost; its result opens");  // fixed text: tests read it
      OpenResult(false);
    };
    for (size_t i = 0; i < Pokers.size(); ++i) {
      engine::Tween& rise = HandGroup::RiseAway(*Pokers[i], i);
      // Only the last card's tween opens the result, so it opens once; with no cards left there is
      // no tween to wait for, and it opens directly below.
      if (i + 1 == Pokers.size()) rise.OnComplete(showResult);
    }
    if (Pokers.empty()) showResult();
    TheQuests().DoQuest(QuestType::WinRow, 0);
  }
  IsPlaying = false;
  IsGameOver = true;
}

void GameDesk::SkipTutorial() {
  if (!TheCardTable().IsFirstPlay()) return;
  // Recorded before the jump to level 1. Unlike the end of a finished lesson, no reward amount is
  // passed and no coins are shown.
  BoardData::FinishFirstPlay();
  JoinFirstLevel();
}

}  // namespace summit
