// Lays out every avatar picture with its name, large and at 64 pixels, and saves a picture of it:
// the avatars' contact sheet.
#include <iostream>
#include <string>

#include "art/art.h"
#include "engine/log.h"
#include "engine/software_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "lib/args.h"

// Builds a throwaway world with one empty scene, fills its canvas with the avatars, steps one
// frame and saves a screenshot. Each name yields a large picture with its caption in a nine-column
// grid and a small one in a single row along the bottom. The scene has to be registered before it
// is loaded, and loaded before the canvas can hang from its root. The output path is printed only
// after a successful save; a failed one returns 1.
int main(int argc, char** argv) {
  tools::Args args("avatar_sheet", "Saves a picture of every avatar with its name, large and at 64 pixels.",
                   {{"OUT.png", "", "the picture to write", tools::kRequired},
                    {"--screen", "WxH", "the picture's size", "1920x1080", tools::Kind::Size}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const std::string& out = args.Text("OUT.png");
  const auto [width, height] = args.Screen("--screen");
  engine::InstallLogging(true);
  engine::WorldOptions options;
  options.screenWidth = width;
  options.screenHeight = height;
  engine::World world(options);
  world.RegisterScene("Sheet", [](engine::World&) { return std::make_unique<engine::Node>("Sheet"); });
  world.LoadSceneNow("Sheet");
  auto* canvas = world.SceneRoot()->AddNew<engine::Canvas>("Canvas", engine::SortingLayer::UI, 0);
  engine::AddImage(*canvas, "background", {1920, 1080}, engine::Color::Rgb(0x1f3b5c));
  const auto names = art::AvatarNames();
  constexpr int kColumns = 9;
  constexpr float kCell = 205, kLarge = 160, kSmall = 64;
  for (size_t i = 0; i < names.size(); ++i) {
    const float x = -920 + kCell / 2 + static_cast<float>(i % kColumns) * kCell;
    // Whole-number division gives the row, so picture 9 starts the second one at y = 190.
    const float y = 420 - static_cast<float>(i / kColumns) * 230;
    const std::string picture = "Games/Images/Avatars/" + names[i];
    engine::AddImage(*canvas, "large", {kLarge, kLarge}, engine::Color::White(), picture)->SetLocalPosition({x, y, 0});
    engine::AddText(*canvas, "name", names[i], 28, {kCell, 36})->SetLocalPosition({x, y - 104, 0});
    // The small pictures never wrap: they advance 72 units each, and 26 of them fit within the
    // 1920-wide background.
    const float sx = -920 + kSmall / 2 + static_cast<float>(i) * (kSmall + 8);
    engine::AddImage(*canvas, "small", {kSmall, kSmall}, engine::Color::White(), picture)->SetLocalPosition({sx, -440, 0});
  }
  world.Step(1.0f / 60);
  if (!engine::SaveScreenshot(world, out, art::Provider())) return 1;
  std::cout << out << std::endl;
  return 0;
}
