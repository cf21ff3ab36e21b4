// Writes the program's icon in the sizes of the desktop icon theme, as the theme lays them out:
// OUT_DIR/<n>x<n>/apps/NAME.png. Usage: app_icons OUT_DIR NAME
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/log.h"
#include "engine/software_renderer.h"

namespace {

constexpr const char* kUsage = "usage: app_icons OUT_DIR NAME   (writes OUT_DIR/<n>x<n>/apps/NAME.png for n = 16 ... 256)";
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage << std::endl;
    return 0;
  }
  if (args.size() != 2 || args[0].starts_with("-") || args[1].starts_with("-")) {
    std::cerr << kUsage << std::endl;
    return 2;
  }
  engine::InstallLogging(true);
  namespace fs = std::filesystem;
  for (int size : kSizes) {
    const std::string side = std::to_string(size);
    const fs::path folder = fs::path(args[0]) / (side + "x" + side) / "apps";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / (args[1] + ".png");
    if (!engine::SavePng(art::AppIcon(size), file.string())) {
      std::cerr << "cannot write " << file.string() << std::endl;
      return 1;
    }
  }
  return 0;
}
