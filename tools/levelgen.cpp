// Builds the level files and economics records of the shipped islands from the content plan.
// Both the plan and the output folder are named on the command line, since the flags that change
// the plan rewrite it and generating rewrites the folder's levels.
#include <filesystem>
#include <map>
#include <iostream>
#include <string>

#include "engine/random.h"
#include "lib/args.h"
#include "lib/layouts.h"
#include "lib/lessons.h"
#include "lib/level_writer.h"

namespace fs = std::filesystem;
using content::LevelPlan;

namespace {

// The shapes each island mixes in, cycled over its twenty levels; early levels are the classic
// three peaks, later islands bring wider and stranger desks.
std::vector<std::pair<std::string, nlohmann::json>> IslandShapes(int island) {
  using J = nlohmann::json;
  switch (island) {
    case 1:
      return {{"peaks", J{{"peaks", 3}, {"depth", 4}}}, {"peaks", J{{"peaks", 2}, {"depth", 4}}},
              {"pyramid", J{{"rows", 6}}}, {"peaks", J{{"peaks", 3}, {"depth", 4}}}, {"wall", J{{"rows", 3}, {"width", 8}}}};
    case 2:
      return {{"peaks", J{{"peaks", 3}, {"depth", 4}}}, {"diamond", J{{"half", 4}}}, {"arch", J{{"count", 9}, {"layers", 2}}},
              {"peaks", J{{"peaks", 4}, {"depth", 4}}}, {"wall", J{{"rows", 4}, {"width", 8}}}};
    case 3:
      return {{"towers", J{{"columns", 5}, {"height", 5}}}, {"peaks", J{{"peaks", 5}, {"depth", 3}}},
              {"fans", J{{"fans", 4}, {"cards", 6}, {"spread", 80}}}, {"pyramid", J{{"rows", 6}}}, {"diamond", J{{"half", 5}}}};
    case 4:
      return {{"arch", J{{"count", 11}, {"layers", 2}}}, {"peaks", J{{"peaks", 4}, {"depth", 4}}},
              {"wall", J{{"rows", 5}, {"width", 9}}}, {"towers", J{{"columns", 6}, {"height", 5}}}, {"fans", J{{"fans", 4}, {"cards", 7}, {"spread", 90}}}};
    default:
      return {{"peaks", J{{"peaks", 5}, {"depth", 3}}}, {"diamond", J{{"half", 5}}}, {"arch", J{{"count", 13}, {"layers", 2}}},
              {"towers", J{{"columns", 7}, {"height", 5}}}, {"peaks", J{{"peaks", 4}, {"depth", 4}}}};
  }
}

// The same family met again on an island comes a little different each time: one size
// parameter steps up or down, so no two levels of an island share a desk.
nlohmann::json Varied(const std::string& layout, nlohmann::json params, int round) {
  static const std::map<std::string, std::pair<const char*, int>> kVaried = {
      {"wall", {"width", 1}}, {"diamond", {"half", 1}},  {"arch", {"count", 2}},
      {"towers", {"columns", 1}}, {"fans", {"cards", 1}}, {"pyramid", {"rows", 1}}, {"peaks", {"", 0}}};
  static constexpr int kSteps[] = {0, -1, 1, 0};
  auto it = kVaried.find(layout);
  if (it == kVaried.end() || it->second.second == 0) return params;
  const auto& [key, step] = it->second;
  // A single peak gets hard quickly as it grows, so it only ever shrinks.
  const int change = layout == "pyramid" ? -(round % 2) : kSteps[round % 4] * step;
  if (params.contains(key)) params[key] = params[key].get<int>() + change;
  if (layout == "wall" && round == 3) params["rows"] = params.value("rows", 4) + 1;
  if (layout == "towers" && round == 3) params["height"] = params.value("height", 5) - 1;
  return params;
}

// The special cards and obstacles of a level: on its introduction level a kind comes in a handful,
// alone; afterwards each known kind turns up now and then, one or two at a time, at most three kinds a level.
void AddSpecials(LevelPlan& p, const std::map<std::string, int>& introductions) {
  static const std::map<std::string, int> kIntroCount = {{"Wild", 2}, {"Golden", 2}, {"Coin", 2}, {"Rope", 3},
                                                         {"Color", 2}, {"Fox", 2}, {"Fork", 1}, {"Bomb", 1}, {"Rocket", 2}};
  static const std::map<std::string, int> kLaterMost = {{"Wild", 1}, {"Golden", 1}, {"Coin", 2}, {"Rope", 2},
                                                        {"Color", 1}, {"Fox", 1}, {"Fork", 1}, {"Bomb", 1}, {"Rocket", 1}};
  engine::Random random(p.seed ^ 0xA5A5u);
  int kinds = 0;
  for (const auto& [name, level] : introductions) {
    if (level > p.level) continue;
    if (level == p.level) {
      p.introduces = name;
      p.special[name] = kIntroCount.count(name) ? kIntroCount.at(name) : 1;
      ++kinds;
    }
  }
  if (!p.introduces.empty()) return;  // an introduction shows its new kind alone
  std::vector<std::string> known;
  for (const auto& [name, level] : introductions) {
    if (level < p.level) known.push_back(name);
  }
  for (size_t i = known.size(); i > 1; --i) std::swap(known[i - 1], known[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  for (const std::string& name : known) {
    if (kinds >= 3 || random.Range(0, 100) >= 35) continue;
    p.special[name] = random.Range(1, (kLaterMost.count(name) ? kLaterMost.at(name) : 1) + 1);
    ++kinds;
  }
}

std::vector<LevelPlan> DefaultPlan(const std::map<std::string, int>& introductions) {
  std::vector<LevelPlan> plans;
  for (int level = 0; level <= 100; ++level) {
    LevelPlan p;
    p.level = level;
    p.seed = 1000u + static_cast<unsigned>(level) * 7919u;
    if (level == 0) {
      p.layout = "peaks";  // a small first desk: two peaks of three rows
      p.params = {{"peaks", 2}, {"depth", 3}};
      p.handCount = 12;
    } else if (level <= 5) {
      p.layout = "peaks";
      p.params = {{"peaks", 3}, {"depth", 4}};
      p.handCount = 24;
    } else {
      const int island = p.World();
      const auto shapes = IslandShapes(island);
      const size_t place = static_cast<size_t>((level - 1) % 20);
      const auto& [layout, params] = shapes[place % shapes.size()];
      p.layout = layout;
      p.params = Varied(layout, params, static_cast<int>(place / shapes.size()));
      p.handCount = 24;
    }
    if (level > 2) AddSpecials(p, introductions);
    plans.push_back(p);
  }
  return plans;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Args args("levelgen",
                   "Builds the level files and economics records of the shipped islands from the content plan;\n"
                   "the same plan always gives the same files.",
                   {{"--plan", "FILE", "the content plan (the shipped one: tools/content/plan.json)", tools::kRequired},
                    {"--out", "DIR", "the assets folder to write the levels into", tools::kRequired},
                    {"--init-plan", "", "first write the default plan (layouts for levels 0 to 100) to FILE"},
                    {"--design-lessons", "", "find lesson desks that work with their fixed draw piles and keep them in FILE"},
                    {"--add-specials", "", "(re)place every level's special cards and obstacles in FILE from the introductions"}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const fs::path planFile = args.Text("--plan"), outFolder = args.Text("--out");
  const bool init = args.Given("--init-plan"), lessons = args.Given("--design-lessons"), specials = args.Given("--add-specials");
  if (init && !content::WritePlanFile(planFile.string(), DefaultPlan(content::Introductions(outFolder.string())))) {
    std::cerr << "cannot write " << planFile << "\n";
    return 1;
  }
  std::string error;
  auto plans = content::ReadPlanFile(planFile.string(), error);
  if (!plans) {
    std::cerr << error << "\n";
    return 1;
  }
  int failures = 0;
  if (specials) {
    const auto introductions = content::Introductions(outFolder.string());
    for (LevelPlan& plan : *plans) {
      plan.special.clear();
      plan.introduces.clear();
      if (plan.level > 2) AddSpecials(plan, introductions);
    }
    content::WritePlanFile(planFile.string(), *plans);
  }
  if (lessons) {
    for (LevelPlan& plan : *plans) {
      if (plan.level > 2) continue;
      const auto placement = content::PlaceLevel(plan);
      const auto faces = placement ? content::DesignLesson(plan.level, placement->slots, placement->scale, plan.seed) : std::nullopt;
      if (!faces) {
        std::cerr << "level " << plan.level << ": no desk found for the lesson\n";
        ++failures;
        continue;
      }
      plan.faces = *faces;
    }
    content::WritePlanFile(planFile.string(), *plans);
  }
  for (const LevelPlan& plan : *plans) {
    for (const auto& problem : content::GenerateLevel(plan, outFolder.string())) {
      std::cerr << "level " << plan.level << ": " << problem << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
