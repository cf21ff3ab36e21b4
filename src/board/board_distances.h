#pragma once

// The distances of the card table's animations, in world units.
namespace summit::BoardDistance {

inline constexpr float kPileDealDrop = 3.0f;     // below its place a dealt draw-pile card starts
inline constexpr float kCollectJump = 4.0f;      // the height of a desk card's jump to the collected pile
inline constexpr float kLoseRiseHeight = 11.3f;  // how far the cards of a lost level rise, off the screen
inline constexpr float kFoxDrop = 3.0f;          // a fox drops out of the collected pile
inline constexpr float kEatJumpHeight = 2.0f;    // a fork's jump onto its snake
inline constexpr float kFlyingBeyond = 10.0f;    // a used-up card flies on past an obstacle, out of sight
inline constexpr float kReducedTravel = 1.5f;    // with less motion, how far a card rises as it fades out instead

}  // namespace summit::BoardDistance
