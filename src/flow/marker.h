#pragma once

#include <functional>

#include "engine/math.h"

namespace engine {
class Node;
}

// How the map screens move the player's marker (CharacterUtility). A finished jump places the
// marker where it landed, so that a later jump back to the button it was first placed on moves
// it there too instead of finding it "already there".
namespace summit::Marker {

void Place(engine::Vec3 at, engine::Node* on);
void JumpTo(engine::Vec3 to, engine::Node* on, std::function<void()> then);
bool IsJumping();
// The button the marker stands on or is jumping to; null when there is no marker or none.
engine::Node* Target();

}  // namespace summit::Marker
