#pragma once

#include <string>

namespace summit {

// The player's pictures are the art's "Games/Images/Avatars/<name>".
inline constexpr const char* kAvatarFolder = "Games/Images/Avatars/";
inline constexpr const char* kDefaultAvatar = "1";

// Whether `name` is one of the game's own avatar pictures: a plain name (letters, digits, "_" and
// "-" only, so no "..", no path and no separator) that the art draws.
bool IsAvatarName(const std::string& name);
// The picture that shows the avatar `name`: its own, or the default avatar's for any other name.
std::string AvatarImage(const std::string& name);

}  // namespace summit
