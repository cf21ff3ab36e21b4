// Builds the level files and economics records of the shipped islands from the content plan.
//
//   levelgen [--plan tools/content/plan.json] [--out assets] [--init-plan]
//
// --init-plan writes the default plan (layouts for levels 0 to 100) before generating. The same
// plan always gives the same files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "lib/layouts.h"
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
      return {{"towers", J{{"columns", 5}, {"height", 5}}}, {"peaks", J{{"peaks", 3}, {"depth", 5}}},
              {"fans", J{{"fans", 3}, {"cards", 8}, {"spread", 90}}}, {"pyramid", J{{"rows", 7}}}, {"diamond", J{{"half", 5}}}};
    case 4:
      return {{"arch", J{{"count", 11}, {"layers", 3}}}, {"peaks", J{{"peaks", 4}, {"depth", 4}}},
              {"wall", J{{"rows", 5}, {"width", 9}}}, {"towers", J{{"columns", 6}, {"height", 5}}}, {"fans", J{{"fans", 4}, {"cards", 8}, {"spread", 100}}}};
    default:
      return {{"peaks", J{{"peaks", 3}, {"depth", 5}}}, {"diamond", J{{"half", 5}}}, {"arch", J{{"count", 13}, {"layers", 3}}},
              {"towers", J{{"columns", 7}, {"height", 5}}}, {"peaks", J{{"peaks", 4}, {"depth", 5}}}};
  }
}

std::vector<LevelPlan> DefaultPlan() {
  std::vector<LevelPlan> plans;
  for (int level = 0; level <= 100; ++level) {
    LevelPlan p;
    p.level = level;
    p.seed = 1000u + static_cast<unsigned>(level) * 7919u;
    if (level <= 5) {
      p.layout = "peaks";
      p.params = {{"peaks", 3}, {"depth", 4}};
      p.handCount = level == 0 ? 12 : 24;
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

bool WriteJson(const fs::path& file, const nlohmann::ordered_json& json) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << json.dump(1, '\t') << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path planFile = "tools/content/plan.json", outFolder = "assets";
  bool init = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--plan" && i + 1 < argc) {
      planFile = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      outFolder = argv[++i];
    } else if (a == "--init-plan") {
      init = true;
    } else {
      std::cerr << "usage: levelgen [--plan FILE] [--out FOLDER] [--init-plan]\n";
      return 2;
    }
  }
  if (init && !WriteJson(planFile, content::WritePlan(DefaultPlan()))) {
    std::cerr << "cannot write " << planFile << "\n";
    return 1;
  }
  std::ifstream in(planFile);
  if (!in) {
    std::cerr << "cannot read " << planFile << "\n";
    return 1;
  }
  nlohmann::json planJson;
  try {
    planJson = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    std::cerr << planFile << ": " << e.what() << "\n";
    return 1;
  }
  int failures = 0;
  for (const LevelPlan& plan : content::ReadPlan(planJson)) {
    auto slots = content::MakeLayout(plan.layout, plan.params);
    if (!slots) {
      std::cerr << "level " << plan.level << ": unknown layout " << plan.layout << "\n";
      ++failures;
      continue;
    }
    const float scale = std::floor(content::FitScale(*slots, plan.maxScale) * 100) / 100;
    const auto placed = content::CentreInView(*slots, scale);
    for (const auto& problem : content::CheckLayout(placed, scale)) {
      std::cerr << "level " << plan.level << ": " << problem << "\n";
      ++failures;
    }
    const std::string world = std::to_string(plan.World()), name = std::to_string(plan.level) + ".json";
    WriteJson(outFolder / "Games/Levels" / world / name, content::LevelJson(plan, placed, scale));
    WriteJson(outFolder / "Games/Maps" / world / name, content::EconomicsJson(plan.level));
  }
  return failures == 0 ? 0 : 1;
}
