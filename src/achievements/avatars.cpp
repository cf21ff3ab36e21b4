/*
 * Maps a player's avatar name to the path of its picture, using the default picture for any name
 * the art does not list.
 */
#include "achievements/avatars.h"

#include <algorithm>

#include "art/art.h"

namespace summit {

bool IsAvatarName(const std::string& name) {
  if (name.empty()) return false;
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    // The ranges are spelled out because std::isalnum depends on the locale.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  if (!plain) return false;
  const std::vector<std::string> names = art::AvatarNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string AvatarImage(const std::string& name) {
  return std::string(kAvatarFolder) + (IsAvatarName(name) ? name : kDefaultAvatar);
}

}  // namespace summit
