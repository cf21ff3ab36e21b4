/*
 * Draws one island as a winding path of level buttons and moves the marker along it. InitIsLand
 * lets each LevelItem set itself up from the player's records, then places the marker and, if this
 * island has a next level to offer, sends the marker there. A tap and that automatic jump both end
 * in OnJumpToJoinGame, which puts the lucky card game before the detail dialog while a chest is
 * due. The lookups use the schedule that Init fills in, and isLock starts out true, so a button
 * ignores taps until Init has run.
 */
#include "flow/island.h"

#include <cmath>
#include <exception>
#include <spdlog/spdlog.h>

#include "config/map_manager.h"
#include "data/dadidirud_data.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "flow/islands.h"
#include "flow/join_game_helper.h"
#include "flow/level_detail_dialog.h"
#include "flow/marker.h"
#include "flow/top_user_ui.h"
#include "rewards/lucky_game.h"
#include "shell/game_manager.h"

namespace summit {

namespace tw = engine::tween;

namespace {
constexpr float kPulseScale = 1.2f, kPulseTime = 1.0f;
const engine::Color kWon = engine::Color::Rgb(0x2f8fd6);
const engine::Color kOpen = engine::Color::Rgb(0xf39c34);
const engine::Color kLocked = engine::Color::Rgb(0x8795a1);

// Rows of five, climbing from the bottom left and turning at each end.
constexpr float kRowY[] = {-380, -175, 30, 235};
constexpr float kColumnX[] = {-640, -320, 0, 320, 640};
}  // namespace

// Odd rows run from right to left, so each row begins above the end of the one below: index 4 is
// at x 640, and index 5 (row 1, column 0) takes column 4 - 0, also 640. The index must not be
// negative: the row is clamped, the column is not.
engine::Vec2 IsLand::PathPosition(int index) {
  const int row = std::clamp(index / 5, 0, 3), column = index % 5;
  const float x = kColumnX[row % 2 == 0 ? column : 4 - column];
  // The sine lifts or lowers a button by at most 28. Rows are 205 apart, so buttons in
  // neighbouring rows keep at least 205 - 56 = 149 between their heights.
  const float y = kRowY[row] + 28 * std::sin(static_cast<float>(index) * 1.7f);
  return {x, y};
}

// Creates the parts once; Init later only shows, hides and colours them. The label and the lock
// hang on bg and pulse with it, while the stars and the chest hang on the item and keep their
// size.
LevelItem::LevelItem(int levelNumber) : engine::Node("LevelItem"), level(levelNumber) {
  panelRotaition = engine::AddImage(*this, "panelRotaition", {200, 200}, engine::Color::Rgb(0xfff2b0, 0.7f), "ui/glow");
  panelRotaition->SetActive(false);
  bg = AddNew<engine::Button>("bg", "level-" + std::to_string(level), engine::Vec2{kSize, kSize});
  bg->sprite->image = "map/level";
  bg->sprite->cornerRadius = kSize / 2;
  bg->AddListener([this] { OnClickLevel(); });
  txtLevelLabel = engine::AddText(*bg, "txtLevelLabel", std::to_string(level), 52, {kSize, 70});
  txtLevelLabel->label->bold = true;
  txtLevelLabel->label->outline = 3;
  panelLock = engine::AddImage(*bg, "panelLock", {60, 60}, engine::Color::Rgb(0x3d4650), "ui/icon_lock");
  levelStars = AddNew<IStarGroupUI>(40.0f, 42.0f);
  levelStars->SetLocalPosition({0, -kSize / 2 - 14, 0});
  panelChest = engine::AddImage(*this, "panelChest", {74, 64}, engine::Color::Rgb(0xc9862b), "ui/icon_gift");
  panelChest->SetLocalPosition({kSize / 2 - 4, kSize / 2 - 6, 0});
  panelChest->SetActive(false);
}

// The order matters: the schedule is needed to find the record and the lock, and HasChest reads
// levelPlayerData. An exception is logged and ends here, so one bad level does not keep InitIsLand
// from setting up the rest.
void LevelItem::Init() {
  try {
    panelRotaition->SetActive(false);
    const ScheduleData& joined = JoinGameHelper::Instance()->GetSchedule();
    schedule = ScheduleData(joined.world, joined.chapter, level);
    const MapData* map = MapData::Instance();
    const LevelMapData* record = map ? map->GetLevelPlayerData(schedule) : nullptr;
    // The button keeps its own copy, so it holds no pointer into the map data after Init.
    levelPlayerData = record ? std::optional<LevelMapData>(*record) : std::nullopt;
    isLock = CheckLock();
    panelLock->SetActive(isLock);
    txtLevelLabel->SetActive(!isLock);
    // The lock comes first: a locked level is grey even if it has a record. Otherwise a record
    // means won, and no record means open.
    bg->sprite->color = isLock ? kLocked : levelPlayerData ? kWon : kOpen;
    SetLevelStar(record);
    SetLevel();
    panelChest->SetActive(HasChest());
  } catch (const std::exception& e) {
    spdlog::error("LEVEL ITEM FAIL: {}: {}", level, e.what());
  }
}

void LevelItem::SetLevel() { engine::SetText(txtLevelLabel, std::to_string(level)); }

bool LevelItem::CheckLock() const { return DadidirudData::Instance()->CheckLockLevel(schedule); }

// True for levels 10, 20, 30 and so on until they have a record. Level 0 must be ruled out
// explicitly, since 0 % 10 is 0 as well.
bool LevelItem::IsLuckGame() const { return level > 0 && level % Islands::kChestEvery == 0 && !levelPlayerData; }

// A level that qualifies loses its chest once the map data reports its lucky game; without map
// data the chest counts as still due.
bool LevelItem::HasChest() const {
  const MapData* map = MapData::Instance();
  return IsLuckGame() && !(map && map->IsLuckyGame(level));
}

void LevelItem::SetLevelStar(const LevelMapData* record) { levelStars->SetLevelData(record); }

engine::Vec3 LevelItem::MarkerPosition() const {
  const engine::Vec3 at = bg->WorldPosition();
  return {at.x, at.y + 0.5f, at.z};
}

// One landing can call this twice, first from JumpToLevel and then from OnJumpToJoinGame. The
// running tween is ended and the scale reset first, or two endless tweens would pull at the same
// scale and the swing would not start from 1.
void LevelItem::Pulse() {
  tw::KillTarget(*bg);
  bg->SetLocalScale(1);
  tw::Scale(*bg, kPulseScale, kPulseTime).SetLoops(-1, engine::LoopType::Yoyo).SetDecoration();
}

void LevelItem::OnClickLevel() {
  // While the marker is on its way to a button, that button's tap is being handled.
  if (isLock || isClick || Marker::IsJumping()) return;
  isClick = true;
  if (!MapManager::Instance()->GetLevelInfoData(schedule)) {
    spdlog::error("LEVEL INFO NULL {}: the level has no economics record", level);
    GameManager::Instance()->ShowNotification("This level is not ready yet.");
    return;
  }
  Marker::JumpTo(MarkerPosition(), this, [this] {
    // Released before the dialog opens, so that the button takes a tap again afterwards.
    isClick = false;
    OnJumpToJoinGame();
  });
}

// The lock and the level's data are checked on landing, not before the jump, so the marker moves
// and the button pulses even when nothing can be opened.
void LevelItem::JumpToLevel() {
  Marker::JumpTo(MarkerPosition(), this, [this] {
    Pulse();
    if (isLock || isClick) return;
    if (!MapManager::Instance()->GetLevelInfoData(schedule)) {
      spdlog::error("LEVEL INFO NULL {}: the level has no economics record", level);
      return;
    }
    OnJumpToJoinGame();
  });
}

void LevelItem::OnJumpToJoinGame() {
  if (HasChest()) {
    OpenLuckyGame();
    return;
  }
  if (OpenDetail()) Pulse();
}

// If the level's data or the game's dialog is missing, the detail dialog opens at once, so a chest
// does not bar the way to its level.
void LevelItem::OpenLuckyGame() {
  try {
    const LevelInfoData* info = MapManager::Instance()->GetLevelInfoData(schedule);
    auto* game = info ? GameManager::Instance()->OnShowDialog<LuckyGame>(LuckyGame::kPath) : nullptr;
    if (!game) {
      spdlog::error("LUCKY GAME NOT SHOWN: {}", level);
      OpenDetail();
      return;
    }
    // The coin counter shows above the game, so that its prizes are seen arriving.
    if (auto* top = TopUserUI::TryInstance()) top->SetOrderLayer(OrderLayer::UI, TopUserUI::kOverDialogs);
    game->InitCard(*info, schedule, [this] {
      // The counter goes back to its usual order before the detail dialog opens, or it would stay
      // above that dialog too. The chest is hidden by hand because Init does not run again here.
      if (auto* top = TopUserUI::TryInstance()) top->SetOrderLayer(OrderLayer::UI, TopUserUI::kOrder);
      panelChest->SetActive(false);
      OpenDetail();
    });
  } catch (const std::exception& e) {
    spdlog::error("LUCKY GAME FAIL: {}: {}", level, e.what());
  }
}

void LevelItem::JoinGame() { OpenDetail(); }

// True only if the dialog was really shown; OnJumpToJoinGame pulses the button on that answer.
bool LevelItem::OpenDetail() {
  const LevelInfoData* info = MapManager::Instance()->GetLevelInfoData(schedule);
  if (!info) {
    spdlog::error("LEVEL INFO NULL {}: the level has no economics record", level);
    return false;
  }
  return GameManager::Instance()->OnShowDialog<LevelDetailDialog>(LevelDetailDialog::kPath, LevelDetail{*info, schedule}) !=
         nullptr;
}

IsLand::IsLand(int id) : engine::Node("IsLand"), world(id) {
  panel = AddNew<engine::Node>("panel");
  auto* path = panel->AddNew<engine::Node>("path");
  const engine::Color dot = Islands::PathColor(world);
  for (int i = 0; i + 1 < Islands::kLevelsPerIsland; ++i) {
    const engine::Vec2 a = PathPosition(i), b = PathPosition(i + 1);
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Buttons 0 and 1 are about 321 apart, which gives 321 / 46 = 6 steps and 5 stones. The
    // minimum of 2 guarantees one stone per gap, and s runs strictly between the ends, so no stone
    // sits at a button's centre.
    const int steps = std::max(2, static_cast<int>(length / 46));
    for (int s = 1; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      auto* stone = engine::AddImage(*path, "stone", {22, 16}, dot, "ui/dot");
      stone->sprite->cornerRadius = 8;
      stone->SetLocalPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0});
    }
  }
  for (int i = 0; i < Islands::kLevelsPerIsland; ++i) {
    // Levels are numbered across islands: world 2 gets 21 to 40.
    auto* item = panel->AddNew<LevelItem>(Islands::FirstLevel(world) + i);
    const engine::Vec2 at = PathPosition(i);
    item->SetLocalPosition({at.x, at.y, 0});
    levels.push_back(item);
  }
}

void IsLand::ShowWorld(int id) { panel->SetActive(world > 0 && world == id); }

LevelItem* IsLand::FindLevel(int level) const {
  for (LevelItem* item : levels) {
    if (item->level == level) return item;
  }
  return nullptr;
}

// Without a win on this island, max becomes the last level of the island before: 40 for world 3.
// No button here has that number, so the marker starts left of level 41 and jumps to it. On world
// 1 max is then 0, the marker stands on level 1 and nothing is offered by itself. With the
// island's last level won there is no next button and the marker stays.
void IsLand::InitIsLand() {
  const MapData* map = MapData::Instance();
  int max = map ? map->GetMaxLevelByWorld(world) : -1;
  if (max < 0) max = Islands::kLevelsPerIsland * (world - 1);
  const LevelMapData* best = map ? map->GetMaxLevel() : nullptr;
  spdlog::info("MAX LEVEL: {}", best ? best->ScheduleData.level : -1);
  // All buttons are set up before the marker moves, because JumpToLevel works with the schedule
  // and lock that Init stores.
  for (LevelItem* item : levels) item->Init();
  LevelItem* standing = FindLevel(max);
  if (max <= 0 && !standing) standing = FindLevel(1);
  if (standing) {
    Marker::Place(standing->MarkerPosition(), standing);
  } else if (!levels.empty()) {
    // The last level won lies on the island before: the marker starts at the foot of the path.
    const engine::Vec3 foot = levels.front()->MarkerPosition();
    Marker::Place({foot.x - 2.4f, foot.y, foot.z}, nullptr);
  }
  if (max > 0) {
    if (LevelItem* next = FindLevel(max + 1)) next->JumpToLevel();
  }
}

}  // namespace summit
