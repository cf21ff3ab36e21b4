/*
 * Makes the cards of the world chooser and works out which islands are closed, open or climbed.
 * The constructor builds every part of a card, lock and ribbon included, and Init then shows those
 * that fit the best level. LoadWorld has to come after Init, which sets the stars back to 0. A tap
 * on an open island sends the marker to the card and joins the island when the jump is done. The
 * closing card has the same size but no button.
 */
#include "flow/world_item.h"

#include <spdlog/spdlog.h>

#include "data/map_data.h"
#include "flow/islands.h"
#include "flow/join_game_helper.h"
#include "flow/marker.h"

namespace summit {

namespace {
int CurrentWorld() {
  const MapData* map = MapData::Instance();
  const LevelMapData* best = map ? map->GetMaxLevel() : nullptr;
  // With n levels to an island, a best level of n - 1 gives island 1 and a best level of n gives
  // island 2, so an island's last level already opens the next one. Without a map or a best level
  // the answer is 1, which keeps the first island open.
  return best ? best->ScheduleData.level / Islands::kLevelsPerIsland + 1 : 1;
}

std::string StarText(int stars) { return std::to_string(stars) + "/" + std::to_string(Islands::kStarsPerIsland); }
}  // namespace

WorldItem::WorldItem(int id) : engine::Node("WorldItem"), world(id) {
  bg = AddNew<engine::Button>("bg", "world-" + std::to_string(world), engine::Vec2{kWidth, kHeight});
  bg->sprite->image = "ui/panel";
  bg->sprite->color = engine::Color::Rgb(0x18324f, 0.92f);
  bg->sprite->cornerRadius = 34;
  bg->AddListener([this] { ClickJoinIsland(); });
  auto* picture = engine::AddImage(*bg, "imgIsland", {260, 190}, engine::Color::White(), "map/island" + std::to_string(world));
  picture->sprite->cornerRadius = 26;
  picture->SetLocalPosition({0, 60, 0});
  auto* name = engine::AddText(*bg, "txtName", Islands::Name(world), 32, {280, 44});
  name->label->bold = true;
  name->SetLocalPosition({0, -62, 0});
  auto* number = engine::AddText(*bg, "txtWorld", "Island " + std::to_string(world), 26, {280, 36},
                                 engine::Color::Rgb(0xb9d3ee));
  number->SetLocalPosition({0, -98, 0});

  panelUnlock = bg->AddNew<engine::Node>("panelUnlock");
  panelUnlock->SetLocalPosition({0, -144, 0});
  auto* star = engine::AddImage(*panelUnlock, "imgStar", {44, 44}, engine::Color::Rgb(0xffc83d), "ui/star");
  star->SetLocalPosition({-56, 0, 0});
  txtTotalStar = engine::AddText(*panelUnlock, "txtTotalStar", StarText(0), 34, {150, 44},
                                 engine::Color::White(), engine::TextAlign::Left);
  txtTotalStar->label->bold = true;
  txtTotalStar->SetLocalPosition({32, 0, 0});

  panelLock = engine::AddImage(*bg, "panelLock", {96, 96}, engine::Color::Rgb(0xdde3ea), "ui/icon_lock");
  panelLock->SetLocalPosition({0, 60, 0});
  panelLine = engine::AddImage(*bg, "panelLine", {200, 50}, engine::Color::Rgb(0x3fa34d), "ui/panel");
  panelLine->sprite->cornerRadius = 25;
  panelLine->SetLocalPosition({0, 150, 0});
  engine::AddText(*panelLine, "txtClimbed", "Climbed!", 30, {200, 44})->label->bold = true;
}

void WorldItem::Init() {
  const int current = CurrentWorld();
  // Everything is set back first, so Init can be called again on a card that already shows a
  // state.
  isUnlock = false;
  isComplete = false;
  SetStar(0);
  panelUnlock->SetActive(false);
  panelLine->SetActive(false);
  // If the current island is 3, islands 1 and 2 are open and climbed, 3 is just open and 4 stays
  // locked.
  if (world <= current) SetUnlock();
  if (world < current) SetComplete();
  // Has to follow SetUnlock, which sets the flag read here and in the next line.
  panelLock->SetActive(!isUnlock);
  bg->alpha = isUnlock ? 1.0f : 0.75f;
}

void WorldItem::SetStar(int stars) { engine::SetText(txtTotalStar, StarText(stars)); }

void WorldItem::SetUnlock() {
  isUnlock = true;
  panelUnlock->SetActive(true);
}

void WorldItem::SetComplete() {
  isComplete = true;
  panelLine->SetActive(true);
}

void WorldItem::LoadWorld() {
  const MapData* map = MapData::Instance();
  // Without a map or a record for this island, the star text stays as it was.
  if (const WorldData* data = map ? map->GetWorldData(world) : nullptr) SetStar(data->GetTotalStar());
}

void WorldItem::ClickJoinIsland() {
  spdlog::info("JOIN ISLAND: {}", world);
  // A locked card still receives taps, so they are turned away here, as are taps during a jump,
  // which would start a second one.
  if (!isUnlock || Marker::IsJumping()) return;
  // The callback copies the island's number instead of holding the card, so joining doesn't depend
  // on the card once the jump is over.
  Marker::JumpTo(MarkerPosition(), this, [w = world] { JoinGameHelper::Instance()->JoinWorld(w); });
}

engine::Vec3 WorldItem::MarkerPosition() const {
  const engine::Vec3 at = bg->WorldPosition();
  // The card's height is in its own units and is brought to world units by the scale, while 0.3 is
  // already in world units. At a scale of 0.01 the marker stands 0.01 * 360 / 2 - 0.3 = 1.5 above
  // the card's centre.
  return {at.x, at.y + bg->WorldScale().y * kHeight / 2 - 0.3f, at.z};  // on the card's top edge
}

ComingSoonItem::ComingSoonItem() : engine::Node("ComingSoonItem") {
  auto* card = engine::AddImage(*this, "bg", {WorldItem::kWidth, WorldItem::kHeight}, engine::Color::Rgb(0x18324f, 0.6f),
                                "ui/panel");
  card->sprite->cornerRadius = 34;
  auto* cloud = engine::AddImage(*card, "imgCloud", {240, 150}, engine::Color::Rgb(0xdfe9f3, 0.8f), "map/cloud");
  cloud->SetLocalPosition({0, 60, 0});
  auto* text = engine::AddText(*card, "txtComingSoon", "More islands\ncoming soon", 34, {270, 110});
  text->label->bold = true;
  text->SetLocalPosition({0, -100, 0});
}

}  // namespace summit
