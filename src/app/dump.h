#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

// The state the driver's `dump` prints: one JSON object whose keys only ever grow.
nlohmann::ordered_json BuildDump(engine::World& world);

}  // namespace app
