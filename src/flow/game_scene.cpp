#include "flow/game_scene.h"

namespace summit {

GameScene::GameScene() : MonoSingleton(std::string("GameScene")) {
  engine::AddImage(*canvas, "background", {1920, 1080}, engine::Color::Rgb(0x1d6b3f), "bg/table");
}

}  // namespace summit
