#pragma once

// Every duration of the card table's animations, in seconds (their distances are in board_distances.h).
namespace summit::BoardTiming {

// Dealing the desk: card i starts after i × stagger, moves, and turns from its flight pose.
inline constexpr float kDealStagger = 0.08f;
inline constexpr float kDealMove = 0.7f;
inline constexpr float kDealTurnStart = 0.5f;
inline constexpr float kDealTurn = 0.7f;

inline constexpr float kFlip = 0.4f;
inline constexpr float kShakeIn = 0.05f;     // to one side
inline constexpr float kShakeSwing = 0.1f;   // across to the other
inline constexpr float kShakeOut = 0.05f;    // back
inline constexpr int kShakeLoops = 3;

// Dealing the draw pile.
inline constexpr float kPileDealStagger = 0.04f;
inline constexpr float kPileDealMove = 0.3f;

inline constexpr float kDrawMove = 0.5f;        // a drawn card to the collected pile
inline constexpr float kCollectMove = 0.7f;     // a desk card to the collected pile
inline constexpr float kCheckTopBusy = 0.5f;    // desk held while the top of the collected pile is replaced
inline constexpr float kAddCardStagger = 0.1f;  // bought or fox cards joining the draw pile
inline constexpr float kAddCardMove = 0.5f;
inline constexpr float kReturnToPile = 0.5f;    // undo of a draw
inline constexpr float kUndoMatchMove = 0.7f;   // undo of a match

// End of a level.
inline constexpr float kWinCollectStagger = 0.4f;
inline constexpr float kFinishWait = 1.0f;
inline constexpr float kCompleteWait = 2.0f;
inline constexpr float kLessonRewardShown = 1.6f;  // the first lesson's coins fly before level 1 begins
inline constexpr float kPayStagger = 0.2f;
inline constexpr float kPayDrop = 0.2f;
inline constexpr float kPileDrop = 0.2f;
inline constexpr float kLoseSpin = 10.0f;
inline constexpr float kLoseStagger = 0.02f;
inline constexpr float kLoseRise = 2.0f;

// The streak bar.
inline constexpr float kBarDelay = 0.5f;
inline constexpr float kBarFill = 0.5f;
inline constexpr float kBarHide = 0.5f;

// Special cards.
inline constexpr float kFoxBusy = 0.5f;        // the desk held while a fox brings its cards
inline constexpr float kFoxLeave = 0.5f;       // the fox drops out of the collected pile
inline constexpr float kEatJump = 0.5f;        // a fork jumps onto its snake
inline constexpr float kEatFlyAway = 1.0f;     // then both spin off the top of the screen
inline constexpr float kBoosterFlyAway = 1.0f;

// The totem.
inline constexpr float kTotemFly = 0.5f;
inline constexpr float kTotemSpin = 1.0f;
inline constexpr float kTotemShrink = 0.2f;

// Obstacles.
inline constexpr float kFlyingToTarget = 0.7f;   // the collected pile's top card to an obstacle's card
inline constexpr float kFlyingOn = 0.35f;        // and on out of sight
inline constexpr float kFlyingSpin = 1.0f;
inline constexpr float kRopeFade = 0.3f;
inline constexpr float kBombFall = 0.8f;         // a bomb's card drops off the bottom of the screen
inline constexpr float kBombFallSpin = 4.0f;
inline constexpr float kBombSeconds = 30.0f;

// Effects started by special cards.
inline constexpr float kBoosterStartDelay = 0.5f;
inline constexpr float kRocketFlight = 0.6f;
inline constexpr float kColorMatchStep = 0.5f;

// Boosters.
inline constexpr float kBurnRopeDelay = 1.0f;  // after the desk change that finds open webs

}  // namespace summit::BoardTiming
