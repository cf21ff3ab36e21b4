#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/solver.h"

namespace engine {
class World;
}
namespace summit {
class BaseCard;
}

namespace content {

// The fixed draw piles of the three lessons (face codes, consumed from the front: the first code
// lies at the bottom of the pile).
const std::vector<int>* LessonDrawPile(int level);

// Whether `assets` holds the game's content; when it does not, `tool` says so on standard error.
bool HasGameContent(const char* tool, const std::string& assets);

struct DealRequest {
  std::string assets;
  int world = 1;
  int level = 1;
  unsigned long long seed = 1;
  // A lesson level: the lesson deals its fixed draw pile by itself in the fresh world of a deal,
  // so this only says what the caller expects.
  bool lesson = false;
};

// A level dealt with the game's own code (a headless World, the level's scene, the seeded play
// stream), kept on its table so that moves can be played on it.
class DealtTable {
 public:
  explicit DealtTable(const DealRequest& request);
  ~DealtTable();
  // What the player faces when play begins; none when the level does not start.
  const std::optional<Deal>& GetDeal() const { return deal_; }
  // Plays the moves (desk card indices as dealt, -1 for a draw) through the game's tap path, each
  // once the table is at rest. True when the desk ends empty.
  bool Play(const std::vector<int>& moves);

 private:
  bool Settle();
  std::unique_ptr<engine::World> world_;
  std::vector<summit::BaseCard*> cards_;  // the desk as dealt
  std::optional<Deal> deal_;
};

// Deals the level as the game does and reads back what the player faces when play begins.
std::optional<Deal> DealFromGame(const DealRequest& request);

}  // namespace content
