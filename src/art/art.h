#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/image.h"

namespace art {

// Every picture of the game is made here, by name, for an output `scale` × 1080 lines high.
// Names the game uses:
//   "a1".."d13"                            card faces (letter = suit a ♠, b ♥, c ♣, d ♦; number = rank)
//   "Prefabs/Pokers/BackgroundPoker"       the default card back (back 1)
//   "Prefabs/Pokers/NumberPoker"           a blank front, before a face is set
//   "Prefabs/Pokers/Backs/1".."/8"         the card-back set
//   "Prefabs/Pokers/{Wild,Golden,Rocket,Coin,CoinBackground,Fork,Snake,Fox}Poker"
//   "Games/Cards/Extras/red", ".../black"  colour cards
//   "Games/Extras/cobweb", "Games/Extras/bomb", "Games/Objects/totem"
//   "ui/..."                               panels, buttons, bars, curtain, icons, coin, stars
//   "ui/bubble", "ui/guide_face"           the guide bubble and the guide's face
//   "ui/tip_frame", "ui/hand"              the hint marker (tinted) and the hand pointer
//   "ui/guide_hole"                        the hole of the full-screen highlight
//   "ui/booster/<Kind>", "ui/booster_mini/<Kind>"   every booster kind by member name ("FullFlip")
//   "bg/loading", "bg/table", "bg/table1".."bg/table6", "bg/map", "bg/island"
//   "bg/island1", "bg/island2", ..., "map/island1", ...   each island's map and chooser picture
//   "map/marker", "map/level", "map/cloud"
//   "Games/MiniGame/..."                   the wheel, the slot machine and its symbols, the lucky card face
//   "ui/booster/Coins", ".../CoinBank", ".../Wild", ".../Rocket", ".../FreePlay", ".../FreeWheelPlay",
//   ".../FreeSlotsPlay", ".../ExpiredPlay" the prizes the mini-games and the daily bonus pay
//   "Games/Images/Avatars/<name>"          the player's avatars, named by AvatarNames()
// Pictures that the shell tints through the node's colour ("ui/panel", "ui/button", "bg/table",
// "bg/map", "ui/tip_frame", icons) are light and neutral, so that the colour gives them their hue; the others
// are drawn in full colour for a white node colour.
std::optional<engine::Image> MakeImage(std::string_view name, float scale);
engine::ImageProvider Provider();

// The names of the avatar pictures: "1" (the default), "1_1" … "10_10" (the islands') and the
// achievements' others.
std::vector<std::string> AvatarNames();

// The program's icon, `size` pixels square: the start-up picture's summit in a rounded square.
engine::Image AppIcon(int size);

// Names shown by the start-up scene, and those a level shows soon after (made ahead of time).
std::vector<std::string> StartupNames();
std::vector<std::string> TableNames();

// Card faces in four colours: spades black, hearts red, clubs green, diamonds blue.
void SetFourColourDeck(bool on);
bool FourColourDeck();

std::string CardFaceName(int code);  // face code 1..52 → "a1".."d13"; empty otherwise
std::vector<std::string> BoosterIconKinds();  // the kinds "ui/booster/<Kind>" draws
constexpr int kCardBackCount = 8;
std::string CardBackName(int id);    // "Prefabs/Pokers/Backs/<id>"

// Sounds by resource path: "Sounds/effect/..." and "Sounds/music/...", synthesized.
std::optional<engine::ClipData> MakeClip(std::string_view path);
// With `silent`, the music loops are only as long as they would be: the silent backend needs
// nothing but their length, and making them takes a while.
engine::ClipProvider ClipProvider(bool silent = false);
std::vector<std::string> EffectPaths();
std::vector<std::string> MusicPaths();
// Starts making the music loops in the background, so that they are ready when a scene asks.
void PrepareMusic();
// How loud a clip sounds, in dB like LUFS: its frequencies weighed as the ear weighs them, over
// its loudest 0.4 s (its whole length when shorter). A full-scale 1 kHz sine reads about −3.
float Loudness(const engine::ClipData& clip);

}  // namespace art
