#pragma once

// Every duration of the mini-games, in seconds.
namespace summit::RewardTiming {

// The lucky card game: each half of a card's turn, the pauses of the ending, the fly-off.
inline constexpr float kCardHalfTurn = 0.1f;
inline constexpr float kEndingPause = 1.0f;
inline constexpr float kFlyMove = 0.8f;
inline constexpr float kFlySpin = 4.0f;

// The lucky wheel turns for this long and eases into the drawn segment.
inline constexpr float kWheelTurn = 8.0f;

// The slot machine: each reel runs this long, each one starting this much after the one before.
inline constexpr float kReelRun = 1.0f;
inline constexpr float kReelStagger = 0.2f;

}  // namespace summit::RewardTiming
