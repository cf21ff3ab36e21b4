/*
 * Builds the island chooser, the map of a single island and the chapter list. The constructors lay
 * out the nodes, and OnParseData then loads the first two and shows any notice left in
 * JoinGameHelper. That helper carries state between scenes: its schedule names the island
 * HomeScene draws, and IsJoinIsLand tells the chooser to send the marker to a newly opened island
 * and enter it. The chapter list does all its work in the constructor, and its buttons lead back
 * to the chooser.
 */
#include "flow/map_scenes.h"

#include <algorithm>
#include <cmath>

#include "data/map_data.h"
#include "engine/world.h"
#include "flow/effect_manager.h"
#include "flow/cloud.h"
#include "flow/icons.h"
#include "flow/island.h"
#include "flow/islands.h"
#include "flow/join_game_helper.h"
#include "flow/marker.h"
#include "flow/top_user_ui.h"
#include "flow/world_item.h"
#include "services/ad_manager.h"
#include "shell/character_utility.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
constexpr const char* kMusic = "Sounds/music/background";
constexpr int kItemsPerRow = 5;
constexpr float kItemSpacing = 340, kRowSpacing = 390;

engine::Canvas* AddMapCanvas(BaseScene& scene) {
  // The map lies beneath the marker (drawn on the scene layer) and the interface above it.
  return scene.AddNew<engine::Canvas>("map", engine::SortingLayer::Scene, 0);
}

engine::Node* AddBanner(engine::Node& parent, const std::string& text, engine::Vec2 at, float width) {
  auto* banner = engine::AddImage(parent, "banner", {width, 80}, engine::Color::Rgb(0x10243a, 0.8f), "ui/banner");
  banner->sprite->cornerRadius = 40;
  banner->SetLocalPosition({at.x, at.y, 0});
  auto* caption = engine::AddText(*banner, "txtTitle", text, 48, {width - 40, 70});
  caption->label->bold = true;
  caption->label->outline = 3;
  return banner;
}

// The notice is left in JoinGameHelper by whatever ran before this scene. Clearing it after the
// call makes it appear once, in whichever of the two map scenes loads first.
void ShowPendingNotice() {
  auto* join = JoinGameHelper::Instance();
  if (join->pendingNotice.empty()) return;
  GameManager::Instance()->ShowNotification(join->pendingNotice);
  join->pendingNotice.clear();
}

// Places `count` cards in rows of five, centred, scaled down when more than two rows are needed.
std::vector<engine::Vec2> GridPositions(int count, float& scale) {
  // Rounds up to whole rows: 5 cards need one row, 6 need two. At least one row is assumed, so a
  // count of 0 gives scale 1 and an empty list.
  const int rows = std::max(1, (count + kItemsPerRow - 1) / kItemsPerRow);
  // Beyond two rows the scale keeps the total height at that of two: three rows get 2/3, and 3 ×
  // 390 × 2/3 = 780 = 2 × 390.
  scale = rows <= 2 ? 1.0f : 2.0f / static_cast<float>(rows);
  std::vector<engine::Vec2> out;
  for (int i = 0; i < count; ++i) {
    const int row = i / kItemsPerRow;
    // The last row may be short and is centred on its own cards. With 7 cards the second row holds
    // 2, at x = -170 and 170 and y = -0.5 × 390 - 60 = -255, while the first runs from -680 to 680
    // at y = 135.
    const int inRow = std::min(kItemsPerRow, count - row * kItemsPerRow);
    const float x = (static_cast<float>(i % kItemsPerRow) - static_cast<float>(inRow - 1) / 2) * kItemSpacing;
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * kRowSpacing - 60;
    out.push_back({x * scale, y * scale});
  }
  return out;
}
// Narrower screens than 16:9 draw `node` smaller, as they do the icons beside it, so that what it
// holds stays on the screen and clear of the icon columns along its edges.
void ShrinkOnNarrowScreens(engine::Node& node) {
  engine::AddLayout(node, [&node] {
    // This sets the node's scale outright, so a node passed here must not carry a scale of its
    // own; the chooser scales its cards and passes only the grid that holds them.
    if (const engine::World* w = engine::World::Current()) node.SetLocalScale(w->NarrowScreenScale());
  });
}
}  // namespace

IsLandScene::IsLandScene() : BaseScene("IsLandScene") {
  music = kMusic;
  engine::Canvas* map = AddMapCanvas(*this);
  engine::AddImage(*map, "background", {1920, 1080}, engine::Color::Rgb(0x2b78a8), "bg/map");
  AddClouds(*map);
  AddBanner(*map, "Choose an Island", {0, 395}, 640);
  const int shipped = Islands::ShippedCount();
  float scale = 1;
  // One place more than the shipped islands: world w takes index w - 1, and the last place is left
  // for the coming-soon card.
  const auto places = GridPositions(shipped + 1, scale);
  auto* grid = map->AddNew<engine::Node>("islands");
  ShrinkOnNarrowScreens(*grid);
  for (int w = 1; w <= shipped; ++w) {
    auto* item = grid->AddNew<WorldItem>(w);
    item->SetLocalPosition({places[static_cast<size_t>(w - 1)].x, places[static_cast<size_t>(w - 1)].y, 0});
    item->SetLocalScale(scale);
    items.push_back(item);
  }
  auto* soon = grid->AddNew<ComingSoonItem>();
  soon->SetLocalPosition({places.back().x, places.back().y, 0});
  soon->SetLocalScale(scale);
  AddNew<CharacterUtility>();
  AddNew<TopUserUI>();
  AddNew<EffectManager>();  // the coin bursts of the mini-games' prizes
  Islands::UnlockCardBacks();  // records from before card backs came with islands
  AddMapIcons(*canvas, false);
}

WorldItem* IsLandScene::FindWorld(int world) const {
  for (WorldItem* item : items) {
    if (item->world == world) return item;
  }
  return nullptr;
}

WorldItem* IsLandScene::ActingItem() const {
  const MapData* map = MapData::Instance();
  // -1 stands for a player without results, or for no map data at all; both start at island 1.
  const int w = map ? map->GetCurrentWorld() : -1;
  if (w == -1) return FindWorld(1);
  // The island after the current one is chosen only if it ships and is unlocked. After the last
  // shipped island FindWorld returns null and the search below decides.
  if (WorldItem* next = FindWorld(w + 1); next && next->isUnlock) return next;
  // The island after the last one with results is still closed: the marker stays on the island
  // the player is climbing.
  WorldItem* open = nullptr;
  for (WorldItem* item : items) {
    // The items are stored in ascending world order, so the last unlocked one found is the
    // highest. With none unlocked the result is null, which OnParseData checks for.
    if (item->isUnlock) open = item;
  }
  return open;
}

void IsLandScene::OnParseData() {
  // Every item is initialised and loaded before ActingItem reads the isUnlock flags further down.
  for (WorldItem* item : items) {
    item->Init();
    item->LoadWorld();
  }
  auto* join = JoinGameHelper::Instance();
  const bool announced = join->IsJoinIsLand;
  // The flag is used up here, ahead of the early return below, so one announcement cannot start
  // the automatic jump again on a later visit.
  join->IsJoinIsLand = false;
  ShowPendingNotice();
  WorldItem* acting = ActingItem();
  if (!acting) return;
  const MapData* map = MapData::Instance();
  const bool hasRecords = map && map->GetCurrentWorld() != -1;
  if (announced && hasRecords && acting->isUnlock) {
    // A new island was just announced: the marker goes there by itself and the island opens.
    if (WorldItem* before = FindWorld(acting->world - 1)) {
      Marker::Place(before->MarkerPosition(), before);
    } else {
      // With no earlier island to start from, the marker begins 3.4 units to the left of the
      // acting one and stands on no button, hence the null target.
      Marker::Place(acting->MarkerPosition() + engine::Vec3{-3.4f, 0, 0}, nullptr);
    }
    // The callback keeps the world number, not the item pointer, and looks the helper up when it
    // runs, so entering the island does not depend on this scene's nodes.
    Marker::JumpTo(acting->MarkerPosition(), acting, [w = acting->world] { JoinGameHelper::Instance()->JoinWorld(w); });
    return;
  }
  Marker::Place(acting->MarkerPosition(), acting);
}

HomeScene::HomeScene() : BaseScene("HomeScene") {
  music = kMusic;
  // A schedule world below 1 falls back to island 1, so the background name, the island node and
  // the banner title all get a valid number.
  const int world = std::max(1, JoinGameHelper::Instance()->GetSchedule().world);
  engine::Canvas* map = AddMapCanvas(*this);
  engine::AddImage(*map, "background", {1920, 1080}, engine::Color::White(), "bg/island" + std::to_string(world));
  AddClouds(*map);
  island = map->AddNew<IsLand>(world);
  ShrinkOnNarrowScreens(*island);
  AddBanner(*map, Islands::Name(world), {0, 385}, 560);
  AddNew<CharacterUtility>();
  AddNew<TopUserUI>();
  AddNew<EffectManager>();  // the coin bursts of the mini-games' prizes
  Islands::UnlockCardBacks();  // records from before card backs came with islands
  AddMapIcons(*canvas);
}

void HomeScene::OnParseData() {
  island->ShowWorld(JoinGameHelper::Instance()->GetSchedule().world);
  island->InitIsLand();
  ShowPendingNotice();
  AdManager::Instance()->ShowInterstitial();  // none on the desktop
}

ChapterScene::ChapterScene() : BaseScene("ChapterScene") {
  music = kMusic;
  engine::Canvas* map = AddMapCanvas(*this);
  engine::AddImage(*map, "background", {1920, 1080}, engine::Color::Rgb(0x3d3270), "bg/map");
  AddClouds(*map);
  AddBanner(*map, "Chapters", {0, 370}, 520);
  const int shipped = Islands::ShippedCount();
  const MapData* records = MapData::Instance();
  // Up to five islands keep the full 120 spacing; more share 600 units, so eight stand 75 apart.
  // The inner max avoids a division by zero when no island ships.
  const float spacing = std::min(120.0f, 600.0f / static_cast<float>(std::max(1, shipped)));
  for (int w = 1; w <= shipped; ++w) {
    // One line per island, each leading back to the world chooser.
    auto* item = canvas->AddNew<engine::Button>("ChapterItem", "chapter-" + std::to_string(w), engine::Vec2{1000, 96});
    item->sprite->color = engine::Color::Rgb(0x18324f, 0.92f);
    item->SetLocalPosition({0, 240 - spacing * static_cast<float>(w - 1), 0});
    // Lines are 96 high, so below a spacing of 110 they shrink in proportion: at 75 the scale is
    // about 0.68 and a line is about 65 high.
    if (spacing < 110) item->SetLocalScale(spacing / 110);
    auto* picture = engine::AddImage(*item, "imgIsland", {116, 84}, engine::Color::White(), "map/island" + std::to_string(w));
    picture->sprite->cornerRadius = 16;
    picture->SetLocalPosition({-420, 0, 0});
    auto* name = engine::AddText(*item, "txtName", "Island " + std::to_string(w) + ": " + Islands::Name(w), 40, {600, 70},
                                 engine::Color::White(), engine::TextAlign::Left);
    name->label->bold = true;
    name->SetLocalPosition({-40, 0, 0});
    // Missing map data or an island without a record counts as 0 stars, so the line is still
    // listed.
    const WorldData* data = records ? records->GetWorldData(w) : nullptr;
    auto* stars = engine::AddText(*item, "txtStars",
                                  std::to_string(data ? data->GetTotalStar() : 0) + "/" + std::to_string(Islands::kStarsPerIsland),
                                  40, {160, 70}, engine::Color::Rgb(0xffd45c), engine::TextAlign::Right);
    stars->label->bold = true;
    stars->SetLocalPosition({330, 0, 0});
    auto* star = engine::AddImage(*item, "imgStar", {48, 48}, engine::Color::Rgb(0xffc83d), "ui/star");
    star->SetLocalPosition({455, 0, 0});
    item->AddListener([] { GameManager::Instance()->OnLoadScene(SceneName::ISLAND); });
  }
  auto* back = canvas->AddNew<engine::Button>("btBack", "back", engine::Vec2{260, 100});
  back->SetLocalPosition({-780, -440, 0});
  back->SetCaption("Back");
  back->AddListener([] { GameManager::Instance()->OnLoadScene(SceneName::ISLAND); });
  AddNew<TopUserUI>();
}


}  // namespace summit
