#pragma once

#include "board/desk_lessons.h"
#include "shell/mono_singleton.h"

namespace summit {

// The lessons, introductions and hints of the card table. It attaches the level's lesson to the
// desk (levels 0, 1 and 2 of island 1 while they have no record) and holds the type introduction
// and the hints on request.
class Lessons : public MonoSingleton<Lessons>, public DeskLessons {
 public:
  Lessons();
  void AttachLesson() override;

 protected:
  void Awake() override;
};

}  // namespace summit
