#include "flow/map_scenes.h"

#include "flow/join_game_helper.h"
#include "shell/character_utility.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
void AddSceneTitle(engine::Canvas& canvas, const char* title, unsigned colour) {
  // The picture lies below whatever the scene places in the world (the player's marker).
  auto* under = canvas.Parent()->AddNew<engine::Canvas>("Backdrop", engine::SortingLayer::Default, -1000);
  engine::AddImage(*under, "background", {1920, 1080}, engine::Color::Rgb(colour), "bg/map");
  auto* text = engine::AddText(canvas, "txtTitle", title, 96, {1600, 160});
  text->label->bold = true;
  text->label->outline = 1;
  text->SetLocalPosition({0, 380, 0});
}

// Until these scenes are built, each offers its way on: a button in the middle of the screen.
engine::Button* AddWayOn(engine::Canvas& canvas, const char* command, const char* caption) {
  auto* button = canvas.AddNew<engine::Button>(std::string("bt") + caption, command, engine::Vec2{420, 130});
  button->SetLocalPosition({0, -220, 0});
  button->SetCaption(caption);
  button->sprite->color = engine::Color::Rgb(0x2e9d57);
  return button;
}
}  // namespace

IslandScene::IslandScene() : BaseScene("IslandScene") {
  music = "Sounds/music/background";
  AddSceneTitle(*canvas, "Islands", 0x1f6f8b);
  AddWayOn(*canvas, "home", "Island Map")->AddListener([] { GameManager::Instance()->OnLoadScene(SceneName::HOME); });
}

HomeScene::HomeScene() : BaseScene("HomeScene") {
  music = "Sounds/music/background";
  AddSceneTitle(*canvas, "Island Map", 0x2f8f5b);
  // The player's marker waits beside the way on.
  auto* marker = AddNew<CharacterUtility>();
  marker->SetCharacter({2.9f, -2.9f, 0}, nullptr);
  // The level last joined, or the first level.
  AddWayOn(*canvas, "play", "Play")->AddListener([] {
    ScheduleData schedule = JoinGameHelper::Instance()->GetSchedule();
    if (schedule.level < 1) schedule = ScheduleData(1, 0, 1);
    JoinGameHelper::Instance()->JoinWithoutFee(schedule);
  });
}

ChapterScene::ChapterScene() : BaseScene("ChapterScene") {
  AddSceneTitle(*canvas, "Chapters", 0x6b4f8f);
  AddWayOn(*canvas, "home", "Island Map")->AddListener([] { GameManager::Instance()->OnLoadScene(SceneName::HOME); });
}

}  // namespace summit
