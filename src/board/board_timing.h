#pragma once

#include "shell/player_settings.h"

// Every duration of the card table's animations, in seconds (their distances are in board_distances.h).
namespace summit::BoardTiming {

// A duration of the board, as written at normal speed; read, it is scaled by the player's
// animation speed. This is the one place the speed applies: the rules' own times (a bomb's
// seconds) are plain numbers and keep their length.
struct Duration {
  float normal;
  operator float() const { return normal * PlayerSettings::TimeScale(); }
};

// Dealing the desk: card i starts after i × stagger, moves, and turns from its flight pose.
inline constexpr Duration kDealStagger{0.08f};
inline constexpr Duration kDealMove{0.7f};
inline constexpr Duration kDealTurnStart{0.5f};
inline constexpr Duration kDealTurn{0.7f};

inline constexpr Duration kFlip{0.4f};
inline constexpr Duration kShakeIn{0.05f};     // to one side
inline constexpr Duration kShakeSwing{0.1f};   // across to the other
inline constexpr Duration kShakeOut{0.05f};    // back
inline constexpr int kShakeLoops = 3;

// Dealing the draw pile.
inline constexpr Duration kPileDealStagger{0.04f};
inline constexpr Duration kPileDealMove{0.3f};

inline constexpr Duration kDrawMove{0.5f};        // a drawn card to the collected pile
inline constexpr Duration kCollectMove{0.7f};     // a desk card to the collected pile
inline constexpr Duration kCheckTopBusy{0.5f};    // desk held while the top of the collected pile is replaced
inline constexpr Duration kAddCardStagger{0.1f};  // bought or fox cards joining the draw pile
inline constexpr Duration kAddCardMove{0.5f};
inline constexpr Duration kReturnToPile{0.5f};    // undo of a draw
inline constexpr Duration kUndoMatchMove{0.7f};   // undo of a match

// End of a level.
inline constexpr Duration kWinCollectStagger{0.4f};
inline constexpr Duration kFinishWait{1.0f};
inline constexpr Duration kCompleteWait{2.0f};
inline constexpr Duration kLessonRewardShown{1.6f};  // the first lesson's coins fly before level 1 begins
inline constexpr Duration kPayStagger{0.2f};
inline constexpr Duration kPayDrop{0.2f};
inline constexpr Duration kPileDrop{0.2f};
inline constexpr Duration kLoseSpin{10.0f};
inline constexpr Duration kLoseStagger{0.02f};
inline constexpr Duration kLoseRise{2.0f};

// The streak bar.
inline constexpr Duration kBarDelay{0.5f};
inline constexpr Duration kBarFill{0.5f};
inline constexpr Duration kBarHide{0.5f};

// Special cards.
inline constexpr Duration kFoxBusy{0.5f};        // the desk held while a fox brings its cards
inline constexpr Duration kFoxLeave{0.5f};       // the fox drops out of the collected pile
inline constexpr Duration kEatJump{0.5f};        // a fork jumps onto its snake
inline constexpr Duration kEatFlyAway{1.0f};     // then both spin off the top of the screen
inline constexpr Duration kBoosterFlyAway{1.0f};

// The totem.
inline constexpr Duration kTotemFly{0.5f};
inline constexpr Duration kTotemSpin{1.0f};
inline constexpr Duration kTotemShrink{0.2f};

// Obstacles.
inline constexpr Duration kFlyingToTarget{0.7f};   // the collected pile's top card to an obstacle's card
inline constexpr Duration kFlyingOn{0.35f};        // and on out of sight
inline constexpr Duration kFlyingSpin{1.0f};
inline constexpr Duration kRopeFade{0.3f};
inline constexpr Duration kBombFall{0.8f};         // a bomb's card drops off the bottom of the screen
inline constexpr Duration kBombFallSpin{4.0f};
inline constexpr float kBombSeconds = 30.0f;  // a rule, not an animation

// Effects started by special cards.
inline constexpr Duration kBoosterStartDelay{0.5f};
inline constexpr Duration kRocketFlight{0.6f};
inline constexpr Duration kColorMatchStep{0.5f};

// Boosters.
inline constexpr float kBurnRopeDelay = 1.0f;  // after the desk change that finds open webs

}  // namespace summit::BoardTiming
