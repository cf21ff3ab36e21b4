// Builds the level files and economics records of the shipped islands from the content plan.
//
//   levelgen [--plan tools/content/plan.json] [--out assets] [--init-plan]
//
// --init-plan writes the default plan (layouts for levels 0 to 100) before generating;
// --design-lessons finds desks for the three lessons that work with their fixed draw piles and
// keeps them in the plan. The same plan always gives the same files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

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

std::vector<LevelPlan> DefaultPlan() {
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
      const auto& [layout, params] = shapes[static_cast<size_t>((level - 1) % 20) % shapes.size()];
      p.layout = layout;
      p.params = params;
      p.handCount = 24;
    }
    plans.push_back(p);
  }
  return plans;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path planFile = "tools/content/plan.json", outFolder = "assets";
  bool init = false, lessons = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--plan" && i + 1 < argc) {
      planFile = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      outFolder = argv[++i];
    } else if (a == "--init-plan") {
      init = true;
    } else if (a == "--design-lessons") {
      lessons = true;
    } else {
      std::cerr << "usage: levelgen [--plan FILE] [--out FOLDER] [--init-plan] [--design-lessons]\n";
      return 2;
    }
  }
  if (init && !content::WritePlanFile(planFile.string(), DefaultPlan())) {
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
