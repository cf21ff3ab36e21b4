#include "tutorial/tip_manager.h"

namespace summit {

// No hint is ever shown yet, so there is nothing to hide.
void TipManager::Clear() {}

}  // namespace summit
