#include "board/find_objects_with_click.h"

#include "board/desk.h"
#include "board/hand_piles.h"
#include "engine/world.h"

namespace summit {

void FindObjectsWithClick::Awake() {
  GetWorld()->AddTapHandler(this, [this](const std::vector<engine::Node*>& hits) { OnPointerDown(hits); });
}

void FindObjectsWithClick::OnPointerDown(const std::vector<engine::Node*>& hits) {
  if (!IsRunning || hits.empty()) return;
  // Both hear every tap, whatever the desk made of it.
  GameDesk::Instance()->OnFindObjects(hits);
  HandCardSystem::Instance()->InsertClick(hits);
}

}  // namespace summit
