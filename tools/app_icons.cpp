// Writes the program's icon in the sizes of the desktop icon theme, as the theme lays them out:
// OUT_DIR/<n>x<n>/apps/NAME.png.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/log.h"
#include "engine/software_renderer.h"
#include "lib/args.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

// Draws the icon afresh for each size instead of scaling one picture. It stops with 1 at the first
// file it cannot write, leaving the sizes already saved in place.
int main(int argc, char** argv) {
  tools::Args args("app_icons", "Writes OUT_DIR/<n>x<n>/apps/NAME.png for n = 16 ... 256.",
                   {{"OUT_DIR", "", "the folder of the icon theme", tools::kRequired},
                    {"NAME", "", "the icon's name", tools::kRequired}});
  if (auto status = args.Parse(argc, argv)) return *status;
  engine::InstallLogging(true);
  namespace fs = std::filesystem;
  for (int size : kSizes) {
    const std::string side = std::to_string(size);
    const fs::path folder = fs::path(args.Text("OUT_DIR")) / (side + "x" + side) / "apps";
    std::error_code ec;
    // This overload reports through ec and does not throw. The code is not read here: a folder
    // that could not be made shows up as a failed save below.
    fs::create_directories(folder, ec);
    const fs::path file = folder / (args.Text("NAME") + ".png");
    if (!engine::SavePng(art::AppIcon(size), file.string())) {
      std::cerr << "cannot write " << file.string() << std::endl;
      return 1;
    }
  }
  return 0;
}
