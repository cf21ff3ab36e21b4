#include "lib/level_writer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <filesystem>
#include <cstdio>
#include <fstream>

#include "engine/random.h"

namespace content {

namespace {
double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

std::vector<int> ShuffledCodes(unsigned seed, size_t count) {
  // Codes 2..52: a file code of 1 means "always random" to the game.
  std::vector<int> deck(51);
  std::iota(deck.begin(), deck.end(), 2);
  engine::Random random(seed);
  for (size_t i = deck.size() - 1; i > 0; --i) {
    std::swap(deck[i], deck[static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1))]);
  }
  std::vector<int> out;
  for (size_t i = 0; i < count; ++i) out.push_back(deck[i % deck.size()]);
  return out;
}
}  // namespace

const std::map<std::string, SpecialKind>& SpecialKinds() {
  static const std::map<std::string, SpecialKind> kinds = {
      {"Wild", {1, 0, 0}},  {"Color", {2, 0, 0}},   {"Fork", {4, 0, 0}}, {"Snake", {5, 0, 0}},
      {"Fox", {10, 0, 0}},  {"Golden", {11, 0, 0}}, {"Rocket", {12, 0, 0}}, {"Coin", {14, 0, 0}},
      {"Rope", {0, 7, 0}},  {"Bomb", {0, 3, 30}}};
  return kinds;
}

std::map<std::string, int> Introductions(const std::string& assets) {
  std::map<std::string, int> out;
  std::ifstream in(assets + "/Games/Configs/AppearNodeConfig.json");
  if (!in) return out;
  auto note = [&out](const nlohmann::json& entry, const char* key, int SpecialKind::*field) {
    const int type = entry.value(key, -1);
    const int level = entry.value("scheduleData", nlohmann::json::object()).value("level", -1);
    for (const auto& [name, kind] : SpecialKinds()) {
      // A snake comes with its fork, and the plan names the pair by the fork.
      const std::string planned = name == "Snake" ? "Fork" : name;
      if (kind.*field == type && type > 0 && level >= 0 && !out.count(planned)) out[planned] = level;
    }
  };
  try {
    const auto catalogue = nlohmann::json::parse(in);
    for (const auto& e : catalogue.value("CardTypeNodeConfigs", nlohmann::json::array())) note(e, "cardType", &SpecialKind::cardType);
    for (const auto& e : catalogue.value("ExtraTypeNodeConfigs", nlohmann::json::array())) note(e, "extraType", &SpecialKind::extraType);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "type catalogue: %s\n", e.what());
  }
  return out;
}

namespace {
// Whether card `top` lies on card `below`, directly or through other cards.
bool LiesOn(const std::vector<std::vector<int>>& covers, size_t top, size_t below) {
  std::vector<size_t> stack{below};
  std::vector<bool> seen(covers.size());
  while (!stack.empty()) {
    const size_t card = stack.back();
    stack.pop_back();
    for (int on : covers[card]) {
      const auto i = static_cast<size_t>(on);
      if (i == top) return true;
      if (!seen[i]) seen[i] = true, stack.push_back(i);
    }
  }
  return false;
}
}  // namespace

std::vector<SlotContent> PlaceSpecials(const LevelPlan& plan, const std::vector<Slot>& slots, float scale) {
  std::vector<SlotContent> content(slots.size());
  for (size_t i = 0; i < slots.size() && i < plan.cardTypes.size(); ++i) content[i].cardType = plan.cardTypes[i];
  if (plan.special.empty()) return content;
  const auto covers = CoverGraph(slots, scale);
  engine::Random random(plan.seed * 2654435761u + 17);
  std::vector<size_t> open, covered;
  for (size_t i = 0; i < slots.size(); ++i) (covers[i].empty() ? open : covered).push_back(i);
  // The forks and snakes placed so far. A snake under a fork (or over it) could never leave:
  // neither opens while the other lies, and with two pairs each snake could lie under the other's fork.
  std::vector<size_t> pairs;
  auto take = [&](std::vector<size_t>& from, bool apart = false) -> std::optional<size_t> {
    // Plain number cards only: one special thing per card.
    std::vector<size_t> candidates;
    for (size_t i : from) {
      const bool stacked = apart && std::any_of(pairs.begin(), pairs.end(), [&](size_t p) {
        return LiesOn(covers, i, p) || LiesOn(covers, p, i);
      });
      if (content[i].cardType == 0 && content[i].extras.empty() && !stacked) candidates.push_back(i);
    }
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  };
  std::vector<size_t> all(slots.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  for (const auto& [name, count] : plan.special) {  // map order: the same placement every time
    auto kind = SpecialKinds().find(name);
    if (kind == SpecialKinds().end()) continue;
    for (int n = 0; n < count; ++n) {
      // The introduced kind shows itself on an open card; a bomb elsewhere starts covered, so its
      // countdown waits until the player reaches it.
      const bool wantOpen = name == plan.introduces && n == 0;
      std::vector<size_t>& pool = wantOpen ? open : (name == "Bomb" && !covered.empty() ? covered : all);
      const bool paired = name == "Fork";
      auto slot = take(pool, paired);
      if (!slot) slot = take(all, paired);
      if (!slot) break;
      if (kind->second.cardType != 0) {
        content[*slot].cardType = kind->second.cardType;
      } else {
        content[*slot].extras.push_back({kind->second.extraType, kind->second.extraIndex});
      }
      if (paired) {  // every fork comes with its snake
        pairs.push_back(*slot);
        auto partner = take(wantOpen ? open : all, true);
        if (!partner) partner = take(all, true);
        if (partner) {
          content[*partner].cardType = SpecialKinds().at("Snake").cardType;
          pairs.push_back(*partner);
        } else {
          content[*slot].cardType = 0;  // a fork alone could never be taken
          pairs.pop_back();
        }
      }
    }
  }
  return content;
}

nlohmann::ordered_json LevelJson(const LevelPlan& plan, const std::vector<Slot>& slots, float scale) {
  nlohmann::ordered_json level;
  level["HandCount"] = plan.handCount;
  level["Scale"] = Round2(scale);
  const std::vector<int> codes = plan.faces.size() >= slots.size() ? plan.faces : ShuffledCodes(plan.seed, slots.size());
  const std::vector<SlotContent> content = PlaceSpecials(plan, slots, scale);
  nlohmann::ordered_json cards = nlohmann::ordered_json::array();
  for (size_t i = 0; i < slots.size(); ++i) {
    nlohmann::ordered_json card;
    card["CardType"] = content[i].cardType;
    card["Position"] = {{"x", Round2(slots[i].x)}, {"y", Round2(slots[i].y)}};
    card["EulerAngles"] = Round2(slots[i].rotation);
    card["Index"] = codes[i];
    card["zIndex"] = slots[i].z;
    card["IsOpen"] = false;
    if (!content[i].extras.empty()) {
      nlohmann::ordered_json extras = nlohmann::ordered_json::array();
      for (const auto& [type, index] : content[i].extras) extras.push_back({{"ClassType", type}, {"Index", index}});
      card["ExtraConfigs"] = extras;
    }
    cards.push_back(card);
  }
  level["Cards"] = cards;
  level["Objects"] = nlohmann::ordered_json::array();
  return level;
}

namespace {
// What a collected card pays by its place in the run, and a card left in the draw pile at a win
// by its place from the top (the game pays both from one table), before the island's growth.
// Runs of a dozen pay well; beyond the table each card adds only a little, so that a lucky win
// with half the draw pile left is a fine prize but not a pile of tickets.
constexpr int kPayout[] = {0, 10, 20, 30, 50, 80, 110, 140, 170, 200, 220, 240, 260, 280, 300, 320};
constexpr int kPayoutStep = 5;  // each further card
int Grown(double coins, double growth) { return static_cast<int>(std::lround(coins * growth / 5)) * 5; }
}  // namespace

nlohmann::ordered_json EconomicsJson(const LevelPlan& plan) {
  const int level = plan.level, place = (level - 1) % 20;
  const double growth = 1 + 0.2 * (plan.World() - 1);  // the coins of each island, against the first
  nlohmann::ordered_json info;
  const int defaultTicket = level == 0 ? 0 : Grown(600 + 20 * place, growth);
  const int defaultCompletion = level == 0 ? 0 : Grown(150 + 10 * place, growth);
  info["LevelTicketCoins"] = plan.ticket > 0 ? plan.ticket : defaultTicket;
  info["CompletionCoin"] = plan.completion > 0 ? plan.completion : defaultCompletion;
  info["LimitTime"] = 120;
  info["TimeRewardReferenceCoin"] = 10;
  info["TimeRewardMaxLimitCoin"] = 300;
  nlohmann::ordered_json table = nlohmann::ordered_json::array();
  for (int coins : kPayout) table.push_back(Grown(coins, growth));
  info["StreaksRewardCoin"] = table;
  // amount(n) = amount(n − 1) + P1 × ((n + 1 − P0) div 2) + P2 × (n − 1) + P3 past the table.
  info["StreaksFormulaParameters"] = {0, 0, 0, Grown(kPayoutStep, growth)};
  info["StreaksNodeRewardCoin"] = {Grown(100, growth), Grown(200, growth), Grown(300, growth)};
  return info;
}

std::vector<LevelPlan> ReadPlan(const nlohmann::json& plan) {
  std::vector<LevelPlan> out;
  for (const auto& entry : plan.value("levels", nlohmann::json::array())) {
    LevelPlan p;
    p.level = entry.value("level", 0);
    p.layout = entry.value("layout", std::string("peaks"));
    p.params = entry.value("params", nlohmann::json::object());
    p.handCount = entry.value("handCount", 24);
    p.maxScale = entry.value("maxScale", 1.0f);
    p.seed = entry.value("seed", 1u);
    p.faces = entry.value("faces", std::vector<int>{});
    p.cardTypes = entry.value("cardTypes", std::vector<int>{});
    p.ticket = entry.value("ticket", 0);
    p.special = entry.value("special", std::map<std::string, int>{});
    p.introduces = entry.value("introduces", std::string());
    p.completion = entry.value("completion", 0);
    out.push_back(std::move(p));
  }
  std::sort(out.begin(), out.end(), [](const LevelPlan& a, const LevelPlan& b) { return a.level < b.level; });
  return out;
}

nlohmann::ordered_json WritePlan(const std::vector<LevelPlan>& plans) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelPlan& p : plans) {
    nlohmann::ordered_json entry;
    entry["level"] = p.level;
    entry["layout"] = p.layout;
    entry["params"] = p.params;
    entry["handCount"] = p.handCount;
    entry["maxScale"] = p.maxScale;
    entry["seed"] = p.seed;
    if (!p.faces.empty()) entry["faces"] = p.faces;
    if (!p.cardTypes.empty()) entry["cardTypes"] = p.cardTypes;
    if (!p.special.empty()) entry["special"] = p.special;
    if (!p.introduces.empty()) entry["introduces"] = p.introduces;
    if (p.ticket > 0) entry["ticket"] = p.ticket;
    if (p.completion > 0) entry["completion"] = p.completion;
    levels.push_back(entry);
  }
  return {{"levels", levels}};
}

std::optional<std::vector<LevelPlan>> ReadPlanFile(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return std::nullopt;
  }
  try {
    return ReadPlan(nlohmann::json::parse(in));
  } catch (const std::exception& e) {
    error = file + ": " + e.what();
    return std::nullopt;
  }
}

bool WriteJsonFile(const std::string& file, const nlohmann::ordered_json& json) {
  const auto folder = std::filesystem::path(file).parent_path();
  std::error_code failed;
  if (!folder.empty()) std::filesystem::create_directories(folder, failed);
  std::ofstream out(file, std::ios::binary);
  out << json.dump(1, '\t') << "\n";
  return static_cast<bool>(out);
}

bool WritePlanFile(const std::string& file, const std::vector<LevelPlan>& plans) {
  return WriteJsonFile(file, WritePlan(plans));
}

std::optional<Placement> PlaceLevel(const LevelPlan& plan) {
  auto slots = MakeLayout(plan.layout, plan.params);
  if (!slots) return std::nullopt;
  Placement placement;
  placement.scale = std::floor(FitScale(*slots, plan.maxScale) * 100) / 100;
  placement.slots = CentreInView(*slots, placement.scale);
  for (Slot& s : placement.slots) {  // what the file will hold
    s.x = static_cast<float>(Round2(s.x));
    s.y = static_cast<float>(Round2(s.y));
    s.rotation = static_cast<float>(Round2(s.rotation));
  }
  return placement;
}

std::vector<std::string> GenerateLevel(const LevelPlan& plan, const std::string& assets) {
  const auto placement = PlaceLevel(plan);
  if (!placement) return {"unknown layout " + plan.layout};
  const auto& placed = placement->slots;
  const float scale = placement->scale;
  auto problems = CheckLayout(placed, scale);
  const std::string world = std::to_string(plan.World()), name = std::to_string(plan.level) + ".json";
  if (!WriteJsonFile(assets + "/Games/Levels/" + world + "/" + name, LevelJson(plan, placed, scale)) ||
      !WriteJsonFile(assets + "/Games/Maps/" + world + "/" + name, EconomicsJson(plan))) {
    problems.push_back("cannot write the files of level " + std::to_string(plan.level));
  }
  return problems;
}

}  // namespace content
