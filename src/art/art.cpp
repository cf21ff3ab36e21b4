/*
 * Makes a picture from its name by asking one group of drawings after another until one answers,
 * and lists the names to make ahead for start-up and for a level.
 */
#include "art/art.h"

#include "art/art_internal.h"

namespace art {

std::optional<engine::Image> MakeImage(std::string_view name, float scale) {
  // Written as a negation so that a NaN scale is refused along with zero and negative ones.
  if (name.empty() || !(scale > 0)) return std::nullopt;
  if (auto img = detail::CardImage(name, scale)) return img;
  if (auto img = detail::UiImage(name, scale)) return img;
  if (auto img = detail::GuideImage(name, scale)) return img;
  if (auto img = detail::IslandImage(name, scale)) return img;
  if (auto img = detail::MiniGameImage(name, scale)) return img;
  if (auto img = detail::AvatarImage(name, scale)) return img;
  return detail::SceneImage(name, scale);
}

engine::ImageProvider Provider() {
  return [](std::string_view name, float scale) { return MakeImage(name, scale); };
}

std::vector<std::string> StartupNames() {
  return {"bg/loading", "ui/bar_frame", "ui/bar_fill", "ui/bar_light"};
}

std::vector<std::string> TableNames() {
  std::vector<std::string> names = {"bg/table", "Prefabs/Pokers/BackgroundPoker", "ui/button", "ui/panel", "ui/curtain_left",
                                    "ui/curtain_right", "ui/curtain_top", "ui/curtain_down"};
  // The range is inclusive: 52 faces after the 8 fixed names, 60 in all.
  for (int code = 1; code <= 52; ++code) names.push_back(CardFaceName(code));
  return names;
}

}  // namespace art
