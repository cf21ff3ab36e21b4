#include "flow/map_scenes.h"

namespace summit {

namespace {
void AddSceneTitle(engine::Canvas& canvas, const char* title, unsigned colour) {
  engine::AddImage(canvas, "background", {1920, 1080}, engine::Color::Rgb(colour), "bg/map");
  auto* text = engine::AddText(canvas, "txtTitle", title, 96, {1600, 160});
  text->label->bold = true;
  text->SetLocalPosition({0, 380, 0});
}
}  // namespace

IslandScene::IslandScene() : BaseScene("IslandScene") { AddSceneTitle(*canvas, "Islands", 0x1f6f8b); }
HomeScene::HomeScene() : BaseScene("HomeScene") { AddSceneTitle(*canvas, "Island Map", 0x2f8f5b); }
ChapterScene::ChapterScene() : BaseScene("ChapterScene") { AddSceneTitle(*canvas, "Chapters", 0x6b4f8f); }

}  // namespace summit
