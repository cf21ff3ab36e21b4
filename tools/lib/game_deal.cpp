/*
 * Runs the game itself to deal a level and copies its table into a Deal for the solver. The
 * DealtTable constructor boots a world, loads the level's scene and steps it until play begins,
 * then ReadTable takes the copy. Play later taps moves on that same live table, with Settle
 * stepping the world to rest before each one.
 */
#include "lib/game_deal.h"

#include <algorithm>
#include <cstdio>

#include "app/application.h"
#include "app/bootstrap.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/number_card.h"
#include "config/map_manager.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "flow/join_game_helper.h"
#include "board/base_extra.h"
#include "shell/shell_types.h"
#include "tutorial/tutorial.h"

namespace content {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

Kind KindOf(const summit::BaseCard& card) {
  using summit::CardType;
  // The class decides before the configured type, so a NumberCard counts as a number whatever its
  // CardType says.
  if (dynamic_cast<const summit::NumberCard*>(&card)) return Kind::Number;
  switch (card.Config.CardType) {
    case CardType::Wild: return Kind::Wild;
    case CardType::Golden: return Kind::Golden;
    case CardType::Color: return Kind::Colour;
    case CardType::Fox: return Kind::Fox;
    case CardType::Fork: return Kind::Fork;
    case CardType::Snake: return Kind::Snake;
    default: return Kind::Rocket;  // fits any top and passes the turn on
  }
}

bool Holds(const summit::BaseCard& card, summit::ExtraType type) {
  return std::any_of(card.extras.begin(), card.extras.end(), [type](const summit::BaseExtra* e) { return e->extraType == type; });
}

// A draw-pile card as the search sees it.
int DrawCode(const summit::BaseCard& card) {
  // Colour, Fork, Snake and Rocket cards all become blank draws.
  switch (KindOf(card)) {
    case Kind::Number: return card.Config.Index;
    case Kind::Wild: return kWildDraw;
    case Kind::Golden: return kGoldenDraw;
    case Kind::Fox: return kKeepDraw;
    default: return kBlankDraw;
  }
}

// Desk entries keep the order of Pokers, so an index in `coveredBy`, a move given to Play and a
// place in `cards_` all mean the same card. Only a strictly higher zIndex covers; overlapping
// cards of equal height leave each other free.
Deal ReadTable(const summit::GameDesk& desk, const summit::HandCardSystem& hand) {
  Deal deal;
  const auto& pokers = desk.Pokers;
  for (const summit::BaseCard* card : pokers) {
    Deal::Card entry{card->Config.Index, {}, KindOf(*card), Holds(*card, summit::ExtraType::Rope), Holds(*card, summit::ExtraType::Bomb),
                      static_cast<int>(card->Config.CardType)};
    const auto box = card->GetBox();
    for (size_t j = 0; j < pokers.size(); ++j) {
      const summit::BaseCard* other = pokers[j];
      if (other != card && other->Config.zIndex > card->Config.zIndex && engine::Overlaps(box, other->GetBox())) {
        entry.coveredBy.push_back(static_cast<int>(j));
      }
    }
    deal.desk.push_back(entry);
  }
  // The open card comes first, then the left pile from its last card to its first: open card x
  // over a pile {a, b, c} gives x, c, b, a.
  if (const summit::BaseCard* first = hand._RightHandGroup->GetTop()) deal.draw.push_back(DrawCode(*first));
  const auto& pile = hand._LeftHandGroup->baseCards;
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) deal.draw.push_back(DrawCode(**it));
  return deal;
}
}  // namespace

bool HasGameContent(const char* tool, const std::string& assets) {
  if (app::HasGameContent(assets)) return true;
  std::fprintf(stderr, "%s: no game content in %s (give the game's assets with --assets DIR)\n", tool, assets.c_str());
  return false;
}

const std::vector<int>* LessonDrawPile(int level) { return summit::LessonDrawPile(level); }

DealtTable::DealtTable(const DealRequest& request) {
  engine::WorldOptions options;
  options.assetsRoot = request.assets;
  options.seed = request.seed;
  world_ = std::make_unique<engine::World>(options);
  engine::World& world = *world_;
  app::Bootstrap(world);
  const summit::ScheduleData key(request.world, 0, request.level);
  summit::JoinGameHelper::Instance()->SetSchedule(key);
  summit::MapManager::Instance()->LoadData(key.world);
  for (int i = 0; i < 2; ++i) world.Step(kFrame);
  world.LoadSceneNow(summit::SceneName::DADIDIRUD);
  // Waits at most 3600 frames, one minute of game time. On a timeout, a load error or a missing
  // desk or hand, `deal_` stays empty, so GetDeal has no value and Play refuses.
  for (int i = 0; i < 60 * 60; ++i) {
    world.Step(kFrame);
    auto* desk = summit::GameDesk::TryInstance();
    auto* hand = summit::HandCardSystem::TryInstance();
    if (!desk || !hand || !desk->loadError.empty()) return;
    if (desk->IsPlaying && !desk->IsAnimionBusy()) {
      deal_ = ReadTable(*desk, *hand);
      // Pokers empties as cards are collected, so this copy keeps the dealt order that move
      // indices refer to. The pointers are not owned.
      cards_ = desk->Pokers;
      return;
    }
  }
}

// Defined here because the header only declares engine::World, and unique_ptr needs the full type
// to delete it.
DealtTable::~DealtTable() = default;

// Steps until the table takes taps again; false when the level has ended or never comes to rest.
bool DealtTable::Settle() {
  // The state is tested before each step, so a table already at rest costs no frame. The limit is
  // 30 seconds of game time.
  for (int i = 0; i < 60 * 30; ++i) {
    auto* desk = summit::GameDesk::TryInstance();
    if (!desk || desk->IsGameOver) return false;
    const bool turning = std::any_of(desk->Uppers.begin(), desk->Uppers.end(), [](const summit::BaseCard* c) { return c->IsBusy(); });
    if (desk->IsPlaying && !desk->IsAnimionBusy() && desk->IsClickEnable && !turning) return true;
    world_->Step(kFrame);
  }
  return false;
}

bool DealtTable::Play(const std::vector<int>& moves) {
  if (!deal_) return false;
  for (const int move : moves) {
    // Not a failure in itself: the level may end before the moves run out, and the desk's state
    // below gives the answer.
    if (!Settle()) break;
    auto* desk = summit::GameDesk::Instance();
    const summit::BaseCard* target = move < 0 ? summit::HandCardSystem::Instance()->_LeftHandGroup->GetTop()
                                              : cards_[static_cast<size_t>(move)];
    // Fails on a draw from an empty pile or on a card that has already left the desk.
    if (!target || (move >= 0 && !desk->IsOnDesk(target))) return false;
    const engine::Vec3 at = target->WorldPosition();
    world_->Tap({at.x, at.y});
  }
  // Ten seconds of game time let the last tap play out before the desk is judged. A desk that is
  // gone by then counts as not cleared.
  for (int i = 0; i < 60 * 10; ++i) world_->Step(kFrame);
  auto* desk = summit::GameDesk::TryInstance();
  return desk && desk->Pokers.empty();
}

// The table and its world live only for this call; the caller receives a copy of the deal.
std::optional<Deal> DealFromGame(const DealRequest& request) { return DealtTable(request).GetDeal(); }

}  // namespace content
