#pragma once

#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/layouts.h"

namespace content {

// One level of the content plan: its layout and draw pile, and where it lies on the map.
struct LevelPlan {
  int level = 0;
  std::string layout;
  nlohmann::json params = nlohmann::json::object();
  int handCount = 24;
  float maxScale = 1.0f;
  unsigned seed = 1;                  // face codes written into the file
  std::vector<int> faces;             // fixed face codes (lessons); otherwise drawn from `seed`
  std::vector<int> cardTypes;         // per slot, when some cards are not number cards
  // Special cards and obstacles to place, by name ("Wild", "Golden", "Coin", "Color", "Fox",
  // "Rocket", "Fork" for a fork and a snake, "Rope", "Bomb") and count.
  std::map<std::string, int> special;
  std::string introduces;             // the kind this level introduces: one of it lies open
  int ticket = 0;                     // entry price; 0 takes the island's default
  int completion = 0;                 // completion bonus; 0 takes the island's default
  int World() const { return level <= 20 ? 1 : (level - 1) / 20 + 1; }
};

// Where the special cards and obstacles of a plan go: per slot its card kind and obstacles
// (kind, index). Deterministic for a plan; the introduced kind gets an open slot.
struct SlotContent {
  int cardType = 0;
  std::vector<std::pair<int, int>> extras;
};
// The special cards and obstacles a plan can name, as the level file stores them.
struct SpecialKind {
  int cardType;    // 0 for obstacles
  int extraType;   // 0 for cards
  int extraIndex;
};
const std::map<std::string, SpecialKind>& SpecialKinds();
// Where the type catalogue under `assets` first shows each kind: plan name → level.
std::map<std::string, int> Introductions(const std::string& assets);

std::vector<SlotContent> PlaceSpecials(const LevelPlan& plan, const std::vector<Slot>& slots, float scale);

// The level file text: ordered keys, two decimals, the same bytes for the same plan.
nlohmann::ordered_json LevelJson(const LevelPlan& plan, const std::vector<Slot>& slots, float scale);
// The economics record of a level: prices and streak tables that rise with the island.
nlohmann::ordered_json EconomicsJson(const LevelPlan& plan);

std::vector<LevelPlan> ReadPlan(const nlohmann::json& plan);
nlohmann::ordered_json WritePlan(const std::vector<LevelPlan>& plans);
std::optional<std::vector<LevelPlan>> ReadPlanFile(const std::string& file, std::string& error);
bool WritePlanFile(const std::string& file, const std::vector<LevelPlan>& plans);

// The level's slots as its file will hold them (centred, rounded) and the desk scale.
struct Placement {
  std::vector<Slot> slots;
  float scale = 1;
};
std::optional<Placement> PlaceLevel(const LevelPlan& plan);

// Lays the level out, checks it and writes its level file and economics record under `assets`.
// Returns the layout's problems (empty when it is sound).
std::vector<std::string> GenerateLevel(const LevelPlan& plan, const std::string& assets);
bool WriteJsonFile(const std::string& file, const nlohmann::ordered_json& json);

}  // namespace content
