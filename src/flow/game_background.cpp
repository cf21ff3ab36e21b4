/*
 * Swaps the image on the parent node's sprite, once at start, for the one configured for the
 * joined schedule.
 */
#include "flow/game_background.h"

#include "config/appear_node_config.h"
#include "flow/join_game_helper.h"

namespace summit {

void GameBackground::Start() {
  engine::Node* picture = Parent();
  if (!picture || !picture->sprite) return;
  const BackgroundModel* model = AppearNodeConfig::Get().GetBackgroundModel(JoinGameHelper::Instance()->GetSchedule());
  // Returning early leaves the parent with the image and tint it was built with.
  if (!model || model->sprBackground.empty()) return;
  picture->sprite->image = model->sprBackground;
  picture->sprite->color = engine::Color::White();  // the world's pictures carry their own colours
}

}  // namespace summit
