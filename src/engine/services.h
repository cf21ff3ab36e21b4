#pragma once

#include <typeindex>

#include "engine/node.h"
#include "engine/world.h"

namespace engine {

// A lower layer declares an interface I whose own (empty) operations are its silent version; a
// higher layer implements it and provides it while the providing node lives. Callers always get
// an implementation, so they never test for a missing one.
template <class I>
I& Service() {
  static I silent;
  World* world = World::Current();
  void* provided = world ? world->FindService(typeid(I)) : nullptr;
  return provided ? *static_cast<I*>(provided) : silent;
}

// `owner` stands for I until it is destroyed (or another node provides I).
template <class I>
void ProvideService(I* implementation, Node& owner) {
  if (World* world = owner.GetWorld()) world->ProvideService(typeid(I), implementation, &owner);
}

}  // namespace engine
