#pragma once

namespace engine {
class World;
}

namespace app {

// Which platform clients a run uses: the desktop's local ones, unless a script asks for the
// scripted ones (videos that succeed, fail or are never ready; logins that succeed or fail).
struct ServiceChoice {
  enum class Adverts { Local, Ok, Fail, None };
  enum class Login { Local, Ok, Fail };
  Adverts adverts = Adverts::Local;
  Login login = Login::Local;
};

// Everything a run needs before its first scene: the run-long managers under the persistent
// root, the templates that stand for prefabs, and the scenes.
void Bootstrap(engine::World& world, const ServiceChoice& services = {});

}  // namespace app
