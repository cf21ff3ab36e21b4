/*
 * Registers itself as the desk's lesson service and, when asked, adds the lesson that matches the
 * current level to the desk.
 */
#include "tutorial/lessons.h"

#include "board/card_table.h"
#include "board/desk.h"
#include "tutorial/hint_helper.h"
#include "tutorial/tutorail_card.h"
#include "tutorial/tutorial.h"

namespace summit {

Lessons::Lessons() : MonoSingleton("Lessons") {
  AddNew<TutorailCard>();
  AddNew<HintHelper>();
}

void Lessons::Awake() {
  MonoSingleton::Awake();
  // A duplicate must not replace the service that the first instance provided.
  if (!IsDuplicate()) engine::ProvideService<DeskLessons>(this, *this);
}

void Lessons::AttachLesson() {
  const CardTable& table = TheCardTable();
  if (!table.IsTutorial()) return;
  auto* desk = GameDesk::Instance();
  switch (table.Schedule().level) {
    case 0: desk->AddNew<Tutorial00>(); break;
    case 1: desk->AddNew<Tutorial01>(); break;
    case 2: desk->AddNew<Tutorial02>(); break;
    default: break;
  }
}

}  // namespace summit
