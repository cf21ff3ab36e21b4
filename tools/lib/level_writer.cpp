#include "lib/level_writer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

nlohmann::ordered_json LevelJson(const LevelPlan& plan, const std::vector<Slot>& slots, float scale) {
  nlohmann::ordered_json level;
  level["HandCount"] = plan.handCount;
  level["Scale"] = Round2(scale);
  const std::vector<int> codes = plan.faces.size() >= slots.size() ? plan.faces : ShuffledCodes(plan.seed, slots.size());
  nlohmann::ordered_json cards = nlohmann::ordered_json::array();
  for (size_t i = 0; i < slots.size(); ++i) {
    nlohmann::ordered_json card;
    card["CardType"] = i < plan.cardTypes.size() ? plan.cardTypes[i] : 0;
    card["Position"] = {{"x", Round2(slots[i].x)}, {"y", Round2(slots[i].y)}};
    card["EulerAngles"] = Round2(slots[i].rotation);
    card["Index"] = codes[i];
    card["zIndex"] = slots[i].z;
    card["IsOpen"] = false;
    cards.push_back(card);
  }
  level["Cards"] = cards;
  level["Objects"] = nlohmann::ordered_json::array();
  return level;
}

nlohmann::ordered_json EconomicsJson(int level) {
  const int island = level <= 20 ? 1 : (level - 1) / 20 + 1;
  const int step = island - 1;
  nlohmann::ordered_json info;
  info["LevelTicketCoins"] = level == 0 ? 0 : 200 + 100 * step + 10 * ((level - 1) % 20);
  info["CompletionCoin"] = level == 0 ? 0 : 150 + 75 * step + 10 * ((level - 1) % 20);
  info["LimitTime"] = 120;
  info["TimeRewardReferenceCoin"] = 10;
  info["TimeRewardMaxLimitCoin"] = 300;
  info["StreaksRewardCoin"] = {0, 10 + 2 * step, 20 + 4 * step, 30 + 6 * step};
  info["StreaksFormulaParameters"] = {4, 10 + 2 * step, 5 + step, 30 + 5 * step};
  info["StreaksNodeRewardCoin"] = {100 + 25 * step, 200 + 50 * step, 300 + 75 * step};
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
    levels.push_back(entry);
  }
  return {{"levels", levels}};
}

}  // namespace content
