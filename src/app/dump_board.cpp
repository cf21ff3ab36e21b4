/*
 * Writes the table's state into the dump: the schedule, the desk's cards, the two hand piles, the
 * streak figures, the totem and the prices. Each part is read from its own singleton and its keys
 * are left out when that is missing, so a reader must test for them. A missing desk ends the dump
 * right after the schedule, even if the other singletons exist. Pile and desk cards share the base
 * record made by PileCard, which DeskCard extends.
 */
#include <nlohmann/json.hpp>

#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "board/streaks.h"
#include "engine/world.h"
#include "flow/game_scene.h"
#include "flow/join_game_helper.h"
#include "board/totem.h"
#include "obstacles/bomb_extra.h"

namespace app {

using nlohmann::ordered_json;

namespace {
ordered_json PileCard(const summit::BaseCard& card) {
  return {{"entry", card.entry}, {"type", static_cast<int>(card.Config.CardType)}, {"code", card.Config.Index}};
}

// The vector's last card is the pile's top, so cards a, b, c are written as c, b, a.
ordered_json Pile(const std::vector<summit::BaseCard*>& cards) {
  ordered_json out = ordered_json::array();
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) out.push_back(PileCard(**it));  // top first
  return out;
}

ordered_json DeskCard(const summit::BaseCard& card, const summit::GameDesk& desk) {
  ordered_json extras = ordered_json::array();
  for (const summit::BaseExtra* extra : card.extras) {
    ordered_json e = {{"type", static_cast<int>(extra->extraType)}, {"index", extra->Index}};
    // Only a TimeExtra gets a time key; the other extras carry just type and index.
    if (const auto* timed = dynamic_cast<const summit::TimeExtra*>(extra)) e["time"] = timed->TimeStep;
    extras.push_back(std::move(e));
  }
  ordered_json out = PileCard(card);
  out["rank"] = card.GetNumber();
  out["suit"] = card.GetSuit();
  out["z"] = card.Config.zIndex;
  out["faceUp"] = card.Config.IsOpen;
  out["uncovered"] = desk.IsUpper(&card);
  out["extras"] = extras;
  return out;
}
}  // namespace

void DumpBoard(engine::World& /*world*/, ordered_json& out) {
  if (auto* join = summit::JoinGameHelper::TryInstance()) {
    const auto& s = join->GetSchedule();
    // The braced numbers become a JSON array: world 1, chapter 0, level 3 gives [1,0,3].
    out["schedule"] = {s.world, s.chapter, s.level};
  }
  auto* desk = summit::GameDesk::TryInstance();
  if (!desk) return;
  out["playing"] = desk->IsPlaying;
  out["over"] = desk->IsGameOver;
  out["busy"] = desk->BusyTime;
  ordered_json cards = ordered_json::array();
  for (const summit::BaseCard* card : desk->Pokers) cards.push_back(DeskCard(*card, *desk));
  out["desk"] = cards;
  if (auto* hand = summit::HandCardSystem::TryInstance()) {
    out["draw"] = Pile(hand->_LeftHandGroup->baseCards);
    out["collected"] = Pile(hand->_RightHandGroup->baseCards);
  }
  auto* streaks = summit::PlayStreaksSystem::TryInstance();
  auto* steps = summit::OperatingHelper::TryInstance();
  // The streak object mixes figures from both singletons, so neither it nor undo is written unless
  // both exist.
  if (streaks && steps) {
    out["streak"] = {{"link", steps->TotalStreaksCount}, {"level", streaks->StreaksLevel},
                     {"grade", streaks->StreaksGrade},   {"real", streaks->RealLinkCount},
                     {"coins", streaks->StreaksCoins},   {"completion", streaks->CompletionCoins}};
    out["undo"] = steps->StepCount();
  }
  if (auto* totem = summit::Totem::TryInstance()) out["totem"] = {{"completed", totem->IsCompleted}};
  if (auto* scene = summit::GameScene::TryInstance()) out["prices"] = {{"undo", scene->undoCoins}, {"step", scene->stepCoins}};
}

}  // namespace app
