#pragma once

#include "engine/services.h"

namespace summit {

// What the desk asks of the lessons above it. The tutorial layer provides it while the card table
// lives; without it no lesson attaches.
class DeskLessons {
 public:
  virtual ~DeskLessons() = default;
  // The desk is dealt and the draw pile not yet: the level's lesson, if it has one, attaches and
  // starts at once.
  virtual void AttachLesson() {}
};

inline DeskLessons& TheLessons() { return engine::Service<DeskLessons>(); }

}  // namespace summit
