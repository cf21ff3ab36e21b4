/*
 * Sets up the game over a throwaway assets folder, so that a test can arrange cards and then act
 * through taps and frames. The Table constructor writes the fixtures first and builds the world
 * over them; Load starts the level, and Play sets the chosen faces before it waits for play to
 * begin. Table advances time in Step, sixty frames to a simulated second, and its waiting methods
 * call Step up to a frame limit. Desk, piles, coins and boosters are reached through the game's
 * singletons rather than kept here.
 */
#include "support/table.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <spdlog/spdlog.h>
#include <stdexcept>

#include "app/bootstrap.h"
#include "config/map_manager.h"
#include "data/dadidirud_data.h"
#include "data/pack_data.h"
#include "engine/log.h"
#include "flow/join_game_helper.h"
#include "quests/quest_helper.h"
#include "shell/shell_types.h"

namespace testing_board {

namespace fs = std::filesystem;

std::string ReadFixture(const std::string& name) {
  std::ifstream in(fs::path(SUMMIT_FIXTURES) / name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TempAssets::TempAssets() {
  std::random_device rd;
  root_ = fs::temp_directory_path() / ("summit-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(root_);
}

TempAssets::~TempAssets() {
  // The overload with an error code does not throw on a failed removal, which matters in a
  // destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TempAssets::Put(const std::string& path, const std::string& text) {
  const fs::path file = root_ / path;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::unique_ptr<engine::World> NewWorld(const TempAssets& assets, uint64_t seed, int width, int height) {
  // The initializer runs once per test program, at the first world, however many worlds follow.
  static const bool quiet = [] {
    engine::InstallLogging(false);  // lines are kept for the tests that read them, not printed
    return true;
  }();
  (void)quiet;
  // Lines left from an earlier test could satisfy Logged(), so each new world starts with none;
  // whatever Bootstrap logs below is kept.
  engine::ClearLoggedLines();
  engine::WorldOptions options;
  options.assetsRoot = assets.Root().string();
  options.seed = seed;
  options.screenWidth = width;
  options.screenHeight = height;
  auto world = std::make_unique<engine::World>(options);
  app::Bootstrap(*world);
  return world;
}

QuestReports::QuestReports() : reports_(std::make_shared<std::vector<std::pair<summit::QuestType, int>>>()) {
  // The handler holds its own share of the vector, not `this`, so a report arriving after the
  // QuestReports object is gone still has somewhere to go.
  summit::QuestHelper::Instance()->OnQuestReported += [reports = reports_](summit::QuestType type, summit::ScheduleData value) {
    reports->emplace_back(type, value.level);
  };
}

int QuestReports::Count(summit::QuestType type) const {
  return static_cast<int>(std::count_if(reports_->begin(), reports_->end(), [type](const auto& r) { return r.first == type; }));
}

int QuestReports::Sum(summit::QuestType type) const {
  int sum = 0;
  for (const auto& [t, n] : *reports_) sum += t == type ? n : 0;
  return sum;
}

void HoldBooster(summit::BoosterType type, int units, bool pick) {
  summit::PackData* pack = summit::PackData::Get();
  pack->GetCommodity(type).Put(summit::CommoditySource::Free, units);
  if (pick) pack->AddBoosterType(type);
}

summit::CardConfig Entry(summit::CardType type, int code) {
  summit::CardConfig config;
  config.CardType = type;
  config.Index = code;
  return config;
}

// Each suit takes thirteen codes in a row, starting at 1 for suit 0. With the default suit an ace
// is 1 * 13 + 0 + 1 = 14 and a king 26.
int Code(int rank, int suit) { return suit * 13 + rank + 1; }

bool Logged(const std::string& text) {
  bool found = false;
  for (const auto& line : engine::TakeLoggedLines()) found = found || line.find(text) != std::string::npos;
  return found;
}

Table::Table(TableOptions options) : options_(std::move(options)) {
  // The key is read from `options_` because the parameter has been moved from. World 1 and level
  // 12 give the name "1/12.json", used for both the level and its economics record.
  const auto& key = options_.key;
  const std::string name = std::to_string(key.world) + "/" + std::to_string(key.level) + ".json";
  if (!options_.level.empty()) assets_.PutFixture("Games/Levels/" + name, options_.level);
  assets_.PutFixture("Games/Maps/" + name, options_.economics);
  // Extra files are written last, so one with the same path replaces the level or economics file
  // above; all must be there before the world is built.
  for (const auto& [path, fixture] : options_.files) assets_.PutFixture(path, fixture);
  world_ = NewWorld(assets_, options_.seed, options_.width, options_.height);
}

long long Table::Coins() { return summit::DadidirudData::Instance()->GetUser().coin; }

void Table::Load() {
  summit::JoinGameHelper::Instance()->SetSchedule(options_.key);
  summit::MapManager::Instance()->LoadData(options_.key.world);
  Step(2);
  world_->LoadSceneNow(summit::SceneName::DADIDIRUD);
  if (options_.chances) Hand().chances = options_.chances;  // before the desk is laid out
  Step();
}

const summit::HandConfig* NoChances() {
  // Static, because TableOptions keeps only a pointer to it. A null pointer would select the
  // game's own chances instead.
  static const summit::HandConfig none;
  return &none;
}

summit::BaseCard* Table::PutOnDrawPile(summit::CardType type, int code) {
  summit::BaseCard* card = Hand().GetBaseCard(Entry(type, code));
  if (!card) return nullptr;
  Hand()._LeftHandGroup->AppendCard(card);
  Hand()._LeftHandGroup->UpdatePosition();
  return card;
}

summit::BaseCard* Table::PutOnCollectedPile(summit::CardType type, int code, bool land) {
  summit::BaseCard* card = Hand().GetBaseCard(Entry(type, code));
  if (!card) return nullptr;
  Hand().AppendRightCardNormal(card, {});
  if (land) WaitReady();
  return card;
}

bool Table::Play(const std::map<int, int>& codes, const std::vector<int>& hand) {
  // A test may call Load itself to arrange things first; an existing desk is then kept.
  if (!summit::GameDesk::TryInstance()) Load();
  for (auto [entry, code] : codes) {
    summit::BaseCard* card = Card(entry);
    // An entry that is not on the desk ends the call, with the faces set before it left changed.
    if (!card) return false;
    card->Config.Index = code;
    card->SetFontSprite(false, code);
  }
  if (!hand.empty() && Desk().levelConfig) {
    // The pile is built from the bottom up and drawn from the top.
    std::vector<int> codes;
    // With a HandCount of 20 and a hand of {5, 6}, eighteen random codes go in first, then 6, then
    // 5, so 5 lies on top and is drawn first. A hand longer than HandCount gets no random codes
    // and is passed on whole.
    for (int i = static_cast<int>(hand.size()); i < Desk().levelConfig->HandCount; ++i) codes.push_back(Hand().GetRandom());
    codes.insert(codes.end(), hand.rbegin(), hand.rend());
    Hand().PutHandNumber(codes);
  }
  // At most 1800 frames, thirty simulated seconds; a load error ends the wait early, since play
  // would not begin.
  for (int i = 0; i < 60 * 30; ++i) {
    if (Desk().IsPlaying) {
      WaitReady();
      return true;
    }
    if (!Desk().loadError.empty()) return false;
    Step();
  }
  return false;
}

void Table::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step(1.0f / 60);
}

void Table::Settle(double seconds) {
  // The default thirty seconds make 1800 frames. Reaching the limit is not reported, so a test
  // that depends on a settled table has to check for itself.
  const int limit = static_cast<int>(seconds * 60);
  for (int i = 0; i < limit && world_->HasPendingWork(); ++i) Step();
}

void Table::WaitReady(double seconds) {
  const int limit = static_cast<int>(seconds * 60);
  // The busy times do not cover a card still turning, so the cards in `Uppers` are asked as well,
  // afresh before each frame.
  auto turning = [this] {
    for (const summit::BaseCard* card : Desk().Uppers) {
      if (card->IsBusy()) return true;
    }
    return false;
  };
  for (int i = 0; i < limit && (Desk().BusyTime > 0 || Desk().BusyStepTime > 0 || turning()); ++i) Step();
}

void Table::Tap(const engine::Node& node) {
  // Only the position is passed on, so the tap enters the world as a player's would rather than
  // calling the node.
  const engine::Vec3 at = node.WorldPosition();
  world_->Tap({at.x, at.y});
}

void Table::TapCard(int entry) {
  // A missing card makes this do nothing, as an empty draw pile does in TapDraw; the test notices
  // only by what fails to happen.
  if (summit::BaseCard* card = Card(entry)) Tap(*card);
}

void Table::TapDraw() {
  if (summit::BaseCard* top = Hand()._LeftHandGroup->GetTop()) Tap(*top);
}

}  // namespace testing_board
