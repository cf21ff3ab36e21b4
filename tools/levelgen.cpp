// Builds the level files and economics records of the shipped islands from the content plan.
// Both the plan and the output folder are named on the command line, since the flags that change
// the plan rewrite it and generating rewrites the folder's levels.
#include <filesystem>
#include <iostream>
#include <string>

#include "lib/args.h"
#include "lib/layouts.h"
#include "lib/lessons.h"
#include "lib/level_writer.h"
#include "lib/plan_builder.h"

namespace fs = std::filesystem;
using content::LevelPlan;

// Works on the plan in a fixed order, whatever the order of the flags: a default plan is written
// first if asked for, the file is read into memory, special cards and then lesson desks are
// changed in that copy and saved, and at last every level is generated from it. A lesson or level
// that goes wrong is reported and counted without stopping the others, and any such failure makes
// the exit status 1.
int main(int argc, char** argv) {
  tools::Args args("levelgen",
                   "Builds the level files and economics records of the shipped islands from the content plan;\n"
                   "the same plan always gives the same files.",
                   {{"--plan", "FILE", "the content plan (the shipped one: tools/content/plan.json)", tools::kRequired},
                    {"--out", "DIR", "the assets folder to write the levels into", tools::kRequired},
                    {"--init-plan", "", "first write the default plan (a desk for each of levels 0 to 200) to FILE, keeping the lessons' levels of FILE"},
                    {"--design-lessons", "", "find lesson desks that work with their fixed draw piles and keep them in FILE"},
                    {"--add-specials", "", "(re)place every level's special cards and obstacles in FILE from the introductions"}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const fs::path planFile = args.Text("--plan"), outFolder = args.Text("--out");
  const bool init = args.Given("--init-plan"), lessons = args.Given("--design-lessons"), specials = args.Given("--add-specials");
  std::string error;
  if (init) {
    // The old plan has to be read before it is overwritten, since its lessons are carried over. A
    // file that cannot be read counts as having none, so a first run can start without one. Inside
    // this block the name lessons means this list, not the flag.
    const auto lessons = content::ReadPlanFile(planFile.string(), error).value_or(std::vector<LevelPlan>{});
    if (!content::WritePlanFile(planFile.string(), content::DefaultPlan(content::Introductions(outFolder.string()), lessons))) {
      std::cerr << "cannot write " << planFile << "\n";
      return 1;
    }
  }
  auto plans = content::ReadPlanFile(planFile.string(), error);
  if (!plans) {
    std::cerr << error << "\n";
    return 1;
  }
  int failures = 0;
  if (specials) {
    const auto introductions = content::Introductions(outFolder.string());
    for (LevelPlan& plan : *plans) {
      // Cleared for every level first, so that running this again replaces the specials instead of
      // piling them up. Levels 0 to 2 are cleared too but get nothing from AddSpecials.
      plan.special.clear();
      plan.introduces.clear();
      if (plan.level > 2) content::AddSpecials(plan, introductions);
    }
    // Takes the whole plan at once, so it runs after each level has its own specials.
    content::MixInEveryKind(*plans, introductions);
    content::WritePlanFile(planFile.string(), *plans);
  }
  if (lessons) {
    for (LevelPlan& plan : *plans) {
      if (plan.level > 2) continue;
      const auto placement = content::PlaceLevel(plan);
      // The lesson is designed for the slots and scale of the placed desk, so a desk that cannot
      // be placed ends in the same message as a lesson that cannot be found.
      const auto faces = placement ? content::DesignLesson(plan.level, placement->slots, placement->scale, plan.seed) : std::nullopt;
      if (!faces) {
        std::cerr << "level " << plan.level << ": no desk found for the lesson\n";
        // The level keeps the faces it had and is still generated below.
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
