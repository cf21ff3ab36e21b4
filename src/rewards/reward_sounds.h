#pragma once

// The sounds of the mini-games.
namespace summit::RewardSounds {
inline constexpr const char* kTurning = "Sounds/effect/effect_ui_percent";  // looped while a wheel or reels turn
inline constexpr const char* kReelStop = "Sounds/effect/effect_ui_inbox_tapread";
inline constexpr const char* kWheelPrize = "Sounds/effect/effect_ui_challenge_complete";
inline constexpr const char* kCardTurn = "Sounds/effect/effect_card_flip";
inline constexpr const char* kBomb = "Sounds/effect/effect_ui_lucky_bomb";
inline constexpr const char* kSlotWin = "Sounds/effect/effect_ui_slot_win";
inline constexpr const char* kJackpot = "Sounds/effect/effect_ui_slot_jackpot";
}  // namespace summit::RewardSounds
