/*
 * Holds the names, default amounts and small types that shell code shares. The constants are
 * inline, so every source file that includes them refers to the same definition.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/node.h"

namespace summit {

namespace SceneName {
inline constexpr const char* LOADING = "Loading";
inline constexpr const char* CHAPTER = "Chapter";
inline constexpr const char* HOME = "Home";
inline constexpr const char* ISLAND = "Island";
// The text differs from the constant's name: a lookup or comparison by scene name has to use
// "Game".
inline constexpr const char* DADIDIRUD = "Game";
}  // namespace SceneName

namespace GameDefine {
inline constexpr const char* DADIDIRUD_DATA = "DADIDIRUD_DATA";
inline constexpr long long COIN_DEFAULT = 13000;
inline constexpr long long DIAMOND_DEFAULT = 3;
}  // namespace GameDefine

enum class MESSAGETYPE : int { OK = 0, YES_NO = 1 };

// The game's name for the engine's drawing layers.
using OrderLayer = engine::SortingLayer;

const char* OrderLayerName(OrderLayer layer);

using CallbackOk = std::function<void()>;

namespace Sounds {
inline constexpr const char* kClick = "Sounds/effect/effect_ui_click";
}

}  // namespace summit
