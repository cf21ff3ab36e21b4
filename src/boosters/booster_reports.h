#pragma once

#include "core/booster_type.h"

namespace summit {

// Achievement progress of booster use, sent from here alone. A booster put to use at level start
// or from the booster bar counts as a booster, a trident (SnakeEliminate) also as one.
void ReportBoosterUse(BoosterType type);
// A wild or a rocket card taken from its store button.
void ReportStoreBoosterUse(BoosterType type);

}  // namespace summit
