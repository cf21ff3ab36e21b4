#pragma once

namespace summit::GuideTiming {

// The bubble.
inline constexpr float kBubbleOpen = 0.2f;   // grows to full height
inline constexpr float kBubbleClose = 0.2f;  // folds away
inline constexpr float kTextSwap = 0.4f;     // each half of a text change: out, then in
inline constexpr float kBubbleMove = 0.25f;  // to another place on the screen

// The full-screen highlight: its hole starts this many times its size and shrinks to the last.
inline constexpr float kHoleStartScale = 10;
inline constexpr float kHoleEndScale = 0.75f;
inline constexpr float kHoleShrink = 0.5f;

// The markers.
inline constexpr float kMarkerPulse = 0.6f;  // one swell of a marker's glow
inline constexpr float kHandBob = 0.45f;     // one nudge of the hand pointer
// The markers and the hand move this long after they show and after input (and on to the end of
// a swing: a few swells of the glow and nudges of the hand), then hold still until the next input.
inline constexpr float kMarkerPulseFor = 3.0f;

// Lessons: a hint after the first desk change, then after every later one.
inline constexpr float kFirstHintDelay = 2;
inline constexpr float kHintDelay = 3;
inline constexpr float kGotItShown = 3;    // the lessons' last word before the bubble closes
inline constexpr float kComboStarShown = 4;
inline constexpr float kIntroGuideShown = 1;

// Hints on request, and by themselves on the first islands after a pause.
inline constexpr float kRequestedHintShown = 3;
inline constexpr float kIdleHintDelay = 10;
inline constexpr int kIdleHintLastWorld = 2;

}  // namespace summit::GuideTiming
