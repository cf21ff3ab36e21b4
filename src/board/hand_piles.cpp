/*
 * Runs the two piles below the desk: cards are dealt into the draw pile, turned over one at a time
 * onto the collected pile, and joined there by cards collected from the desk. Both piles are
 * vectors with the bottom card at index 0 and the top at the back. The vectors change at once
 * while the cards' flights catch up, so draws and returns add busy time to the desk, and a tap is
 * refused while the desk is busy. Dealt number cards use the queued `hands` first, then a deck of
 * 52 codes that refills when it runs out.
 */
#include "board/hand_piles.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <spdlog/spdlog.h>

#include "board/card_table.h"
#include "board/board_data.h"
#include "board/board_distances.h"
#include "board/board_timing.h"
#include "board/card_manager.h"
#include "board/desk.h"
#include "board/operating_helper.h"
#include "board/streaks.h"
#include "board/totem.h"
#include "data/play_stats.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

namespace {
// Above the count badge (1005) and its text (1006), so a card in flight passes over both.
constexpr int kMovingOrder = 1010;
constexpr int kCollectedTopOrder = 995;
constexpr float kBottomMargin = 0.12f;  // between the piles' cards and the bottom edge of the screen
constexpr float kFanGap = 0.15f;        // between the draw pile's far card and the totem
constexpr int kCountOrder = 1005;       // above the pile's cards (1000 at the top), below cards on the move

void PlaySound(const char* path) { SoundManager::Instance()->PlaySound(path); }
}  // namespace

void HandGroup::Place(engine::Vec3 position, float scale) {
  SetLocalScale(scale);
  SetLocalPosition(position);
}

std::vector<BaseCard*> HandGroup::ThrowAway(const std::function<void()>& action) {
  IsDestory = true;
  std::vector<BaseCard*> cards(baseCards.rbegin(), baseCards.rend());
  baseCards.clear();
  // Runs the action only for an empty pile. Otherwise the caller must run it when the last
  // returned card is done, so that it is called once.
  if (cards.empty() && action) action();
  return cards;
}

engine::Tween& HandGroup::RiseAway(BaseCard& card, size_t i) {
  card.SetPokerFaceAllShow();
  // The random vector is at most 1 long, so 3600 degrees allows up to ten turns on an axis. Looks
  // draw from LookRandom, while the choice of cards draws from PlayRandom; keep the two apart.
  tw::Spin(card, card.GetWorld()->LookRandom().InsideUnitSphere() * 3600.0f, T::kLoseSpin);
  const float delay = T::kLoseStagger * static_cast<float>(i);
  if (!PlayerSettings::IsReducedMotion()) {
    return tw::MoveY(card, BoardDistance::kLoseRiseHeight, T::kLoseRise).SetRelative().SetDelay(delay);
  }
  // With less motion the card rises only a little and fades out on the way.
  tw::Fade(card, 0, T::kLoseRise).SetDelay(delay);
  return tw::MoveY(card, BoardDistance::kReducedTravel, T::kLoseRise).SetRelative().SetDelay(delay);
}

void HandGroup::FlyAwayOnLoss(std::function<void()> action) {
  const std::vector<BaseCard*> cards = ThrowAway(action);
  for (size_t i = 0; i < cards.size(); ++i) {
    engine::Tween& rise = RiseAway(*cards[i], i);
    // The last card has the longest delay, so the end of its rise is the end of the whole flight.
    if (i + 1 == cards.size() && action) rise.OnComplete(action);
  }
}

LeftHandGroup::LeftHandGroup() : HandGroup("LeftHandGroup") {
  panelCount = AddNew<engine::Node>("panelCount");
  engine::Sprite badge;
  badge.size = {0.62f, 0.42f};
  badge.color = engine::Color::Rgb(0x0b2418);
  badge.cornerRadius = 0.21f;
  panelCount->sprite = badge;
  panelCount->layer = engine::SortingLayer::Card;
  panelCount->order = kCountOrder;
  auto* text = panelCount->AddNew<engine::Node>("txtCount");
  engine::Label label;
  label.fontSize = 0.3f;
  label.bold = true;
  label.box = {0.62f, 0.42f};
  text->label = label;
  text->layer = engine::SortingLayer::Card;
  text->order = kCountOrder + 1;
  // Stays hidden until UpdateCount finds cards in the pile.
  panelCount->SetActive(false);
}

void LeftHandGroup::UpdateCount() {
  panelCount->SetActive(!baseCards.empty());
  // The top card lies at offset 0, so the badge needs only half a card's size. With `fanDirection`
  // -1 it sits on the right, with 1 on the left.
  panelCount->SetLocalPosition({-fanDirection * (BaseCard::PokerWidth / 2 - 0.3f), BaseCard::PokerHeight / 2 - 0.24f, 0});
  engine::SetText(panelCount->FindChild("txtCount"), std::to_string(baseCards.size()));
}

void LeftHandGroup::Adopt(BaseCard* card) {
  card->SetParent(this, true);
  // A local scale of 1 leaves the card's size to the pile's own scale, which the layout sets.
  card->SetLocalScale(1);
}

void LeftHandGroup::UpdateOrders() {
  const int count = static_cast<int>(baseCards.size());
  // `d` counts down from the top: in a pile of three, index 2 gets order 1000, index 1 gets 995
  // and index 0 gets 990.
  for (int d = 0; d < count; ++d) baseCards[count - 1 - d]->UpdateOrderLayer(StartZIndex - 5 * d);
  UpdateCount();
}

void LeftHandGroup::AppendCard(BaseCard* card) { InsertCard(card, baseCards.size()); }

// An index beyond the top is cut to the pile's size, and AppendCard relies on inserting at exactly
// that size. The card gets its order and turns face down here but no place in the fan; the caller
// must set its position or call UpdatePosition.
void LeftHandGroup::InsertCard(BaseCard* card, size_t index) {
  baseCards.insert(baseCards.begin() + static_cast<std::ptrdiff_t>(std::min(index, baseCards.size())), card);
  card->Initialized();
  UpdateOrders();
  card->TryOpenCard(false);
  Adopt(card);
}

BaseCard* LeftHandGroup::FlyCard() {
  if (baseCards.empty()) return nullptr;
  BaseCard* card = baseCards.back();
  baseCards.pop_back();
  // The leaving card gets its configured face back here, because UpdateMagicEye resets only the
  // cards still in the pile.
  card->UpdateFaceWithConfig();
  UpdatePosition();
  UpdateMagicEye();
  return card;
}

// Depth 0 is the top card, at the pile's origin. With direction -1, depth 3 lies at -0.6. At the
// full width of 6, the cards from depth 30 on share the same far place.
float LeftHandGroup::GetPositionX(int depth) const { return fanDirection * std::min(min * static_cast<float>(depth), fanWidth); }

// Snaps the cards to their places and orders without a tween. Flights therefore call it when they
// finish; called earlier, it would pull a moving card out of its path.
void LeftHandGroup::UpdatePosition() {
  const int count = static_cast<int>(baseCards.size());
  for (int d = 0; d < count; ++d) {
    BaseCard* card = baseCards[count - 1 - d];
    card->UpdateOrderLayer(StartZIndex - 5 * d);
    card->SetLocalPosition({GetPositionX(d), 0, 0});
    card->SetLocalEuler({0, 0, 0});
  }
  UpdateCount();
}

void LeftHandGroup::UpdateMagicEye() {
  if (!IsMagicEye) return;
  // Tweens under this id are stopped first, so none started for an earlier top card runs on over
  // the reset faces. Then the whole pile is reset and the current top alone gets the magic eye.
  tw::Kill(MagicEyeId());
  for (BaseCard* card : baseCards) card->UpdateFaceWithConfig();
  if (BaseCard* top = GetTop()) top->SetMagicEye();
}

void LeftHandGroup::DestoryWhenSuccess(std::function<void()> action) {
  spdlog::info("DESTROY WHEN SUCCESS: the level is won and the cards left in the pile fly away");
  tw::Kill(MagicEyeId());
  const std::vector<BaseCard*> cards = ThrowAway(action);
  // The pile is already empty here, so this hides the badge while the cards still fly.
  UpdateCount();
  for (size_t i = 0; i < cards.size(); ++i) {
    BaseCard* card = cards[i];
    const bool last = i + 1 == cards.size();
    // The cards come top first, so the top card scores as link 1, the next as link 2, and so on.
    const int link = static_cast<int>(i) + 1;
    tw::NewSequence(card)
        .AppendCallback([] { PlaySound("Sounds/effect/effect_ui_coin_countshort"); })
        .Append(tw::MoveY(*card, -3, T::kPayDrop))
        .AppendCallback([card, link, last, action] {
          // The score needs the card's position, so it is created before Destroy. For the last
          // card the action also runs before the card is destroyed.
          PlayStreaksSystem::Instance()->CreateScoreUIByHand(card->WorldPosition(), link, {}, link + 99);
          if (last && action) action();
          card->Destroy();
        })
        .SetDelay(T::kPayStagger * i);
  }
}

void LeftHandGroup::DestoryWhenFaild(std::function<void()> action) {
  tw::Kill(MagicEyeId());
  FlyAwayOnLoss(std::move(action));
  UpdateCount();
}

void RightHandGroup::AppendCard(BaseCard* card) {
  card->CollectedToRightHand();
  int order = kCollectedTopOrder;
  // Lowers the cards already in the pile before the new one is pushed: the old top goes to 995,
  // the one below to 990. The new card gets no order here; both callers give it `kMovingOrder`,
  // and the next card appended brings it down to 995.
  for (auto it = baseCards.rbegin(); it != baseCards.rend(); ++it, order -= 5) (*it)->UpdateOrderLayer(order);
  baseCards.push_back(card);
  card->Initialized();
  card->TryOpenCard(true);
}

BaseCard* RightHandGroup::FlyCard() {
  if (baseCards.empty()) return nullptr;
  BaseCard* card = baseCards.back();
  baseCards.pop_back();
  return card;
}

void RightHandGroup::DestoryWhenSuccess(std::function<void()> action) {
  const std::vector<BaseCard*> cards = ThrowAway(action);
  for (size_t i = 0; i < cards.size(); ++i) {
    auto& drop = tw::MoveY(*cards[i], -7, T::kPileDrop);
    // The cards drop together and for the same time, so the end of any one would do to run the
    // action once.
    if (i + 1 == cards.size() && action) drop.OnComplete(action);
  }
}

void RightHandGroup::DestoryWhenFaild(std::function<void()> action) { FlyAwayOnLoss(std::move(action)); }

const HandConfig& HandConfig::GetNormal() {
  // The first list is for the draw pile, the second for the desk. The deal tests each draw pile
  // entry on its own, so the chances need not add up to a fixed total.
  static const HandConfig normal{
      {{CardType::Fox, 0, 0.01f},
       {CardType::Golden, 0, 0.01f},
       {CardType::Color, 0, 0.01f},
       {CardType::Color, 1, 0.01f},
       {CardType::Rocket, 0, 0.01f}},
      {{CardType::Coin, 0, 0.1f}}};
  return normal;
}

const HandConfig& HandConfig::GetBella() {
  // Here the numbers serve as weights: five equal tens give each entry one chance in five.
  static const HandConfig bella{
      {{CardType::Fox, 0, 10}, {CardType::Golden, 0, 10}, {CardType::Color, 0, 10}, {CardType::Color, 1, 10},
       {CardType::Rocket, 0, 10}},
      {}};
  return bella;
}

CardProbability HandConfig::Random() const {
  if (TheCardTable().IsTutorial()) return {CardType::Golden, 0, 20};
  if (CardProbabilitys.empty()) return {};
  const float sum = std::accumulate(CardProbabilitys.begin(), CardProbabilitys.end(), 0.0f,
                                    [](float s, const CardProbability& p) { return s + p.probability; });
  // With the five weights of 10 the sum is 50. A draw of 23 goes to 13, then 3, then -7, which
  // picks the third entry.
  float r = engine::World::Current()->PlayRandom().Range(0.0f, sum);
  for (const auto& p : CardProbabilitys) {
    r -= p.probability;
    if (r <= 0) return p;
  }
  // Reached only when rounding leaves `r` slightly above zero after the last weight.
  return CardProbabilitys.front();
}

HandCardSystem::HandCardSystem() : MonoSingleton("HandCardSystem") {
  _LeftHandGroup = AddNew<LeftHandGroup>();
  // A starting place only; LayOut sets the final position and scale of both piles.
  _LeftHandGroup->SetLocalPosition(kDrawPilePosition);
  _RightHandGroup = AddNew<RightHandGroup>();
  _RightHandGroup->SetLocalPosition(kCollectedPilePosition);
}

void HandCardSystem::Awake() {
  MonoSingleton::Awake();
  // A duplicate instance registers no layout.
  if (!IsDuplicate()) GetWorld()->AddLayout(this, [this] { LayOut(); });
}

// Screens narrower than 16:9 shrink the piles with the desk and keep them on the bottom edge;
// the draw pile's fan stops short of the totem; the left-handed layout mirrors both.
void HandCardSystem::LayOut() {
  const engine::World& world = *GetWorld();
  const float a = world.NarrowScreenScale();
  const float mirror = PlayerSettings::Mirror();
  // Half the scaled card height is added to the margin, so the cards' lower edge keeps the same
  // distance from the screen's bottom at any scale.
  const float y = -engine::World::kCameraHalfHeight + kBottomMargin + BaseCard::PokerHeight / 2 * a;
  _LeftHandGroup->Place({kDrawPilePosition.x * mirror, y, 0}, a);
  _RightHandGroup->Place({kCollectedPilePosition.x * mirror, y, 0}, a);
  const float room = std::fabs(kDrawPilePosition.x * mirror - Totem::InnerEdge(world)) - BaseCard::PokerWidth / 2 * a - kFanGap;
  // Fan offsets are in the pile's own units, which its scale shrinks, so the room on screen is
  // divided by the scale: 3 units of room at scale 0.75 allow an offset of 4. Without room the
  // width is 0 and the cards lie stacked.
  _LeftHandGroup->fanWidth = std::clamp(room / a, 0.0f, LeftHandGroup::width);
  _LeftHandGroup->fanDirection = -mirror;
  _LeftHandGroup->UpdatePosition();
}

// Draws without putting back: each code from 1 to 52 comes up once before the deck is filled
// again.
int HandCardSystem::GetRandom() {
  if (numbers.empty()) {
    numbers.resize(52);
    std::iota(numbers.begin(), numbers.end(), 1);
  }
  const int i = GetWorld()->PlayRandom().Range(0, static_cast<int>(numbers.size()));
  const int code = numbers[static_cast<size_t>(i)];
  numbers.erase(numbers.begin() + i);
  return code;
}

// Queued codes are used in the order they were put in. They are not taken out of `numbers`, so the
// deck can still give the same code later.
int HandCardSystem::GetHandRandom() {
  if (hands.empty()) return GetRandom();
  const int code = hands.front();
  hands.erase(hands.begin());
  return code;
}

void HandCardSystem::PutHandNumber(const std::vector<int>& codes) { hands.insert(hands.end(), codes.begin(), codes.end()); }

BaseCard* HandCardSystem::GetBaseCard(const CardConfig& config) {
  BaseCard* card = CardManager::Instance()->GetHandBaseCard(config);
  // Callers must test for null, since no card may come back for a config.
  if (!card) return nullptr;
  card->SetParent(this, false);
  card->OnStart(config);
  return card;
}

BaseCard* HandCardSystem::NewNumberCard(int code) {
  CardConfig config;
  config.CardType = CardType::Number;
  config.Index = code;
  return GetBaseCard(config);
}

BaseCard* HandCardSystem::NewSpecialCard(const CardProbability& kind) {
  CardConfig config;
  config.CardType = kind.cardType;
  config.Index = kind.Index;
  return GetBaseCard(config);
}

// With three cards the result is 1 or 2: just above the bottom card or just below the top one.
int HandCardSystem::SpecialCardIndex(int size) { return size == 0 ? 0 : GetWorld()->PlayRandom().Range(1, size); }

BaseCard* HandCardSystem::AppendSpecialCard(const CardProbability& kind) {
  BaseCard* card = NewSpecialCard(kind);
  if (!card) return nullptr;
  auto& pile = _LeftHandGroup->baseCards;
  const int at = SpecialCardIndex(static_cast<int>(pile.size()));
  _LeftHandGroup->InsertCard(card, static_cast<size_t>(at));
  // Puts the new card in its final place first, so that place can be read back as the target
  // before the card is lowered for its rise.
  _LeftHandGroup->UpdatePosition();
  // It rises into its place in the fan.
  const engine::Vec3 target = card->LocalPosition();
  card->SetLocalPosition(target - engine::Vec3{0, BoardDistance::kPileDealDrop, 0});
  tw::LocalMove(*card, target, T::kAddCardMove).OnComplete([this] {
    _LeftHandGroup->UpdateMagicEye();
    GameDesk::Instance()->DestopChanged();
  });
  GameDesk::Instance()->AppendBusyTime(T::kAddCardMove);
  // The pile holds a card again, so the over buttons switched on when it ran empty are switched
  // off.
  TheCardTable().SetOverButtons(false);
  return card;
}

void HandCardSystem::OnStart(int handCount, std::function<void()> action) {
  const bool lesson = TheCardTable().IsTutorial();
  auto& resources = GetWorld()->GetResources();
  std::vector<CardProbability> kept;
  auto keep = [&](const CardProbability& p) {
    // A kind without a card template is left out and leaves its place to a plain card.
    if (resources.HasTemplate(CardManager::TemplatePath(p.cardType))) {
      kept.push_back(p);
    } else {
      spdlog::error("KHONG LOAD DC CARD: {}: no card of this kind can be made; plain cards are dealt in its place",
                    CardManager::TemplatePath(p.cardType));
    }
  };
  if (!lesson) {
    for (const auto& p : chances->CardProbabilitys) {
      // Each entry is tried once, so it adds at most one card to the deal.
      if (MathUtility::Probability(p.probability)) keep(p);
    }
  }
  std::vector<BaseCard*> pile;
  // Special cards count towards `handCount`: 20 with two kept gives 18 plain cards. If more are
  // kept than asked for, no plain card is dealt.
  const int plain = std::max(0, handCount - static_cast<int>(kept.size()));
  for (int i = 0; i < plain; ++i) {
    if (BaseCard* card = NewNumberCard(GetHandRandom())) pile.push_back(card);
  }
  // Added after the plain cards are counted, so the booster's card comes on top of `handCount`
  // instead of replacing a plain one.
  if (BoardData::ContainsBooster(BoosterType::BellaBlessing)) keep(HandConfig::GetBella().Random());
  for (const auto& p : kept) {
    BaseCard* card = NewSpecialCard(p);
    if (card) pile.insert(pile.begin() + SpecialCardIndex(static_cast<int>(pile.size())), card);
  }
  // Without a card there is no flight whose end could run the action, so it runs here.
  if (pile.empty()) {
    if (action) action();
    return;
  }
  const int count = static_cast<int>(pile.size());
  for (int k = 0; k < count; ++k) {
    BaseCard* card = pile[static_cast<size_t>(k)];
    _LeftHandGroup->AppendCard(card);
    // The place is worked out from the final count, because the pile is still filling up. Of five
    // cards, the first is the bottom one and goes to depth 4.
    const engine::Vec3 target{_LeftHandGroup->GetPositionX(count - 1 - k), 0, 0};
    card->SetLocalPosition(target - engine::Vec3{0, BoardDistance::kPileDealDrop, 0});
    card->UpdateOrderLayer(k);
    auto& move = tw::LocalMove(*card, target, T::kPileDealMove).SetDelay(T::kPileDealStagger * k);
    if (k + 1 == count) {
      // The last card starts last, so the others have landed by now and UpdatePosition can snap
      // the whole fan.
      move.OnComplete([this, action] {
        if (action) action();
        _LeftHandGroup->UpdatePosition();
      });
    }
  }
}

bool HandCardSystem::InsertClick(const std::vector<engine::Node*>& hits) {
  if (GameDesk::Instance()->IsAnimionBusy() || !IsClickEnable) return false;
  BaseCard* top = _LeftHandGroup->GetTop();
  // Only the top card counts: a tap that hits just lower cards of the fan draws nothing.
  if (!top || std::find(hits.begin(), hits.end(), top) == hits.end()) return false;
  // Counts drawing by tap only; draws forced by CheckRightHandCard do not pass here.
  PlayStats::CountDraw();
  DoNextCardForce(true, {});
  return true;
}

// Turns the draw pile's top card onto the collected pile. When the level is over or the pile is
// empty it returns without running the callback.
void HandCardSystem::DoNextCardForce(bool thinkMiss, std::function<void()> callback) {
  auto* desk = GameDesk::Instance();
  if (desk->IsGameOver) {
    spdlog::error("GAME OVER CMNR: the level is over, so no card is drawn");
    return;
  }
  BaseCard* card = _LeftHandGroup->FlyCard();
  if (!card) return;
  PlaySound("Sounds/effect/effect_card_flip");
  desk->OnClickCardChange.Invoke(false);
  // Must come before the drawn card is appended, because misses are judged against the old top.
  // With an empty collected pile there is nothing to miss.
  if (BaseCard* top = _RightHandGroup->GetTop(); top && thinkMiss) {
    OperatingHelper::Instance()->AppendStep(std::make_unique<CardStep>());
    // Both loops walk a copy, so a call that changes the desk's lists cannot upset them.
    for (BaseCard* upper : std::vector<BaseCard*>(desk->Uppers)) upper->DoCheckMiss(top);
    for (BaseCard* onDesk : std::vector<BaseCard*>(desk->Pokers)) onDesk->OnHandChange();
  }
  PlayStreaksSystem::Instance()->ChangeHand();
  OperatingHelper::Instance()->ClearLinkCount();
  AppendRightCardNormal(card, std::move(callback));
  desk->DestopChanged();
  if (_LeftHandGroup->baseCards.empty()) {
    TheCardTable().SetOverButtons(true);
    OperatingHelper::Instance()->ClearStepOnlyOne();
  } else {
    TheCardTable().SetOverButtons(false);
  }
}

void HandCardSystem::CheckRightHandCard(std::function<void()> action) {
  BaseCard* top = _RightHandGroup->GetTop();
  if (!top || !top->StayInTop()) {
    GameDesk::Instance()->AppendBusyTime(T::kCheckTopBusy);
    // The action travels along as the callback and runs once the drawn card has landed. The new
    // top is not tested again here.
    DoNextCardForce(true, std::move(action));
  } else if (action) {
    action();
  }
}

void HandCardSystem::AppendRightCardNormal(BaseCard* card, std::function<void()> callback) {
  // The card joins the list before it moves, so GetTop returns it while it is still in flight.
  _RightHandGroup->AppendCard(card);
  card->UpdateOrderLayer(kMovingOrder);
  card->SetParent(_RightHandGroup, true);
  tw::NewSequence(card)
      .Append(tw::LocalMove(*card, {0, 0, 0}, T::kDrawMove))
      .Join(tw::Scale(*card, 1, T::kDrawMove))
      .SetId(card->MoveId())
      .OnComplete([this, callback = std::move(callback)] {
        GameDesk::Instance()->DestopChanged();
        _RightHandGroup->UpdatePosition();
        if (callback) callback();
      });
  GameDesk::Instance()->AppendBusyTime(T::kDrawMove);
}

void HandCardSystem::FromDeskToRightHandCard(BaseCard* card) {
  _RightHandGroup->AppendCard(card);
  card->UpdateOrderLayer(kMovingOrder);
  card->SetParent(_RightHandGroup, true);
  // A whole number of turns brings the card back to the angle it started from.
  const int turns = GetWorld()->LookRandom().Range(3, 5);
  tw::NewSequence(card)
      .Append(tw::Spin(*card, {0, 0, 360.0f * turns}, T::kCollectMove).SetRelative())
      .Join(tw::LocalJump(*card, {0, 0, 0}, BoardDistance::kCollectJump, 1, T::kCollectMove))
      .Join(tw::Scale(*card, 1, T::kCollectMove))
      .SetId(card->MoveId())
      .OnComplete([this, card] {
        // The pile may be thrown away, on a win or a loss, while this card is in flight; on
        // landing it then has to drop as well.
        if (_RightHandGroup->IsDestory) tw::MoveY(*card, -7, T::kPileDrop);
      });
  GameDesk::Instance()->AppendStepBusyTime(T::kCollectMove);
}

BaseCard* HandCardSystem::FlyRightCard() {
  BaseCard* card = _RightHandGroup->FlyCard();
  // Taking the top may leave the pile empty or bare a card that cannot stay there, and then a new
  // card is drawn at once.
  CheckRightHandCard({});
  return card;
}

void HandCardSystem::FlyRightToLeft(std::function<void()> action) {
  BaseCard* card = _RightHandGroup->FlyCard();
  if (!card) {
    if (action) action();
    return;
  }
  _LeftHandGroup->AppendCard(card);
  card->UpdateOrderLayer(kMovingOrder);
  // The target is the draw pile's origin, the place of depth 0, because the returned card becomes
  // its top.
  tw::LocalMove(*card, {0, 0, 0}, T::kReturnToPile).OnComplete([this, action = std::move(action)] {
    GameDesk::Instance()->DestopChanged();
    _LeftHandGroup->UpdatePosition();
    _LeftHandGroup->UpdateMagicEye();
    if (action) action();
  });
  GameDesk::Instance()->AppendBusyTime(T::kReturnToPile);
  TheCardTable().SetOverButtons(false);
}

void HandCardSystem::AppendLeftCards(int count, std::function<void()> action) {
  if (count <= 0) {
    if (action) action();
    return;
  }
  std::vector<BaseCard*> cards;
  for (int i = 0; i < count; ++i) {
    // Uses GetRandom directly, so added cards do not use up the codes queued for the deal.
    if (BaseCard* card = NewNumberCard(GetRandom())) cards.push_back(card);
  }
  // The new cards continue the fan beyond its last card.
  const int held = static_cast<int>(_LeftHandGroup->baseCards.size());
  const int added = static_cast<int>(cards.size());
  for (int i = 0; i < added; ++i) {
    BaseCard* card = cards[static_cast<size_t>(i)];
    // Each card goes in below the one before. With four cards held and three added, the new ones
    // lie at depths 4, 5 and 6.
    _LeftHandGroup->InsertCard(card);
    const engine::Vec3 target{_LeftHandGroup->GetPositionX(held + i), 0, 0};
    card->SetLocalPosition(target - engine::Vec3{0, BoardDistance::kPileDealDrop, 0});
    card->UpdateOrderLayer(count - i);
    auto& seq = tw::NewSequence(card)
                    .Append(tw::LocalMove(*card, target, T::kAddCardMove))
                    .Join(tw::Rotate(*card, {0, 0, 0}, T::kAddCardMove))
                    .SetDelay(T::kAddCardStagger * i);
    if (i + 1 == added) {
      seq.OnComplete([this, action] {
        if (action) action();
        _LeftHandGroup->UpdatePosition();
        _LeftHandGroup->UpdateMagicEye();
        GameDesk::Instance()->DestopChanged();
      });
    }
  }
  // The last card starts after `count - 1` staggers and then needs one full move: five cards take
  // four staggers and a move.
  GameDesk::Instance()->AppendBusyTime(T::kAddCardStagger * static_cast<float>(count - 1) + T::kAddCardMove);
}

// `index` is used as the face code. The card appears on top of the draw pile without a flight.
void HandCardSystem::AppendLeftCard(int index) {
  BaseCard* card = NewNumberCard(index);
  if (!card) return;
  _LeftHandGroup->AppendCard(card);
  _LeftHandGroup->UpdatePosition();
  _LeftHandGroup->UpdateMagicEye();
}

}  // namespace summit
