#pragma once

// A card table over one fixture level, for tests: a World whose assets folder is a fresh temporary
// folder holding the fixture as the level file of `key` and an economics record for it, the
// game's managers, and the "Game" scene built the way a join builds it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/base_card.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "board/streaks.h"
#include "core/schedule_data.h"
#include "engine/world.h"
#include "flow/game_scene.h"
#include "core/quest_type.h"

namespace testing_board {

std::string ReadFixture(const std::string& name);

// A temporary assets folder, removed with the object.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  const std::filesystem::path& Root() const { return root_; }
  void Put(const std::string& path, const std::string& text);
  void PutFixture(const std::string& path, const std::string& fixture) { Put(path, ReadFixture(fixture)); }

 private:
  std::filesystem::path root_;
};

// A World over `assets` with the game's managers, templates and scenes.
std::unique_ptr<engine::World> NewWorld(const TempAssets& assets, uint64_t seed = 1, int width = 1920, int height = 1080);

struct TableOptions {
  std::string level;                            // fixture under tests/fixtures/; empty: no level file
  std::string economics = "config/worked.json";  // fixture of the level's economics record
  summit::ScheduleData key{1, 0, 12};           // an ordinary level: faces are dealt from the deck
  uint64_t seed = 1;
  int width = 1920, height = 1080;
  // The special cards' chances; null: the game's own. Tests that place their own cards pass
  // NoChances() so that no coin card or chance card turns up by luck.
  const summit::HandConfig* chances = nullptr;
  // Extra files under the assets folder: path → fixture.
  std::map<std::string, std::string> files = {};
};

// A chance table that deals no special card anywhere.
const summit::HandConfig* NoChances();

class Table {
 public:
  explicit Table(TableOptions options);

  engine::World& World() { return *world_; }
  summit::GameDesk& Desk() { return *summit::GameDesk::Instance(); }
  summit::HandCardSystem& Hand() { return *summit::HandCardSystem::Instance(); }
  summit::PlayStreaksSystem& Streaks() { return *summit::PlayStreaksSystem::Instance(); }
  summit::OperatingHelper& Steps() { return *summit::OperatingHelper::Instance(); }
  summit::GameScene& Scene() { return *summit::GameScene::Instance(); }
  std::vector<summit::BaseCard*>& Draw() { return Hand()._LeftHandGroup->baseCards; }
  std::vector<summit::BaseCard*>& Collected() { return Hand()._RightHandGroup->baseCards; }
  summit::BaseCard* Top() { return Hand()._RightHandGroup->GetTop(); }
  long long Coins();

  // Builds the scene and steps its first frame: the desk is laid out and dealing starts.
  void Load();
  // Load (unless done), then frames until play begins. Before that, `codes` gives desk cards (by entry) their
  // faces and `hand` the codes of the draw pile's top cards in drawing order: the first is turned
  // over as play begins.
  bool Play(const std::map<int, int>& codes = {}, const std::vector<int>& hand = {});
  void Step(int frames = 1);
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Frames until nothing is moving or pending, at most `seconds`.
  void Settle(double seconds = 30);
  // Frames until the desk takes taps again (busy times over, no card turning).
  void WaitReady(double seconds = 5);

  summit::BaseCard* Card(int entry) { return Desk().FindByEntry(entry); }
  // A new card of `type` put on top of the draw pile, to be drawn next.
  summit::BaseCard* PutOnDrawPile(summit::CardType type, int code = 0);
  // A new card of `type` dealt onto the collected pile as a booster would; with `land`, frames until it has landed.
  summit::BaseCard* PutOnCollectedPile(summit::CardType type, int code = 0, bool land = true);
  void Tap(const engine::Node& node);
  void TapCard(int entry);
  void TapDraw();

 private:
  TableOptions options_;
  TempAssets assets_;
  std::unique_ptr<engine::World> world_;
};

// Counts the quest reports of the running game, from its creation on.
class QuestReports {
 public:
  QuestReports();
  int Count(summit::QuestType type) const;  // reports of that kind
  int Sum(summit::QuestType type) const;    // their numbers added up

 private:
  std::shared_ptr<std::vector<std::pair<summit::QuestType, int>>> reports_;
};

// `units` of a booster kind held (from the free source), and, with `pick`, the kind picked for
// the next level start.
void HoldBooster(summit::BoosterType type, int units, bool pick = true);

// A card entry of `type` with face code `code`, nothing else set.
summit::CardConfig Entry(summit::CardType type, int code = 0);

// A face code of rank (0 ace … 12 king) and suit; never the code 1, which is always dealt at random.
int Code(int rank, int suit = 1);

// Whether some line logged since the last call contains `text`; the lines are used up.
bool Logged(const std::string& text);

}  // namespace testing_board
