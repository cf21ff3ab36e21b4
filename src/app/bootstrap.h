#pragma once

namespace engine {
class World;
}

namespace app {

// Everything a run needs before its first scene: the run-long managers under the persistent
// root, the templates that stand for prefabs, and the scenes.
void Bootstrap(engine::World& world);

}  // namespace app
