#include "board/totem.h"

#include <spdlog/spdlog.h>

namespace summit {

void Totem::Create(const std::vector<ObjectConfig>& objects) { spdlog::info("CREATE TOTEM: {}", objects.size()); }

}  // namespace summit
