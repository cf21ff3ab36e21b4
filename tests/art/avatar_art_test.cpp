/*
 * Renders the avatars at 64 by 64 pixels and checks that they are opaque round badges with clear
 * corners, that no two look alike, and that names outside the set give no picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "art/art.h"
#include "support/image_compare.h"

namespace {

using testing_art::DifferentShare;

// Reads the last of the four RGBA bytes; x and y must lie inside the picture.
int Alpha(const engine::Image& image, int x, int y) { return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3]; }

// At 64 pixels, the size of the top bar on a small screen.
constexpr float kSmall = 0.25f;

TEST(AvatarArt, EveryAvatarIsARoundBadgeOfItsOwnAtSixtyFourPixels) {
  const std::vector<std::string> names = art::AvatarNames();
  ASSERT_GE(names.size(), 11u);
  std::vector<engine::Image> pictures;
  for (const std::string& name : names) {
    auto image = art::MakeImage("Games/Images/Avatars/" + name, kSmall);
    ASSERT_TRUE(image && image->Valid()) << name;
    ASSERT_EQ(image->width, 64) << name;
    ASSERT_EQ(image->height, 64) << name;
    EXPECT_EQ(Alpha(*image, 1, 1), 0) << name << ": the corners stay clear";
    EXPECT_EQ(Alpha(*image, 32, 32), 255) << name;
    EXPECT_EQ(Alpha(*image, 32, 4), 255) << name << ": the badge fills the picture";
    pictures.push_back(std::move(*image));
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Starting j at i + 1 compares a pair once: 11 avatars make 55 comparisons.
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GT(DifferentShare(pictures[i], pictures[j]), 0.25) << names[i] << " and " << names[j];
    }
  }
}

TEST(AvatarArt, TheDefaultAndTheIslandsHaveTheirPicturesAndOtherNamesNone) {
  for (const char* name : {"1", "1_1", "5_5", "10_10"}) {
    EXPECT_TRUE(art::MakeImage(std::string("Games/Images/Avatars/") + name, kSmall)) << name;
  }
  // The .. in a name must not be followed to another folder, and 11_11 is one past the highest
  // island name accepted above.
  for (const char* name : {"Games/Images/Avatars/", "Games/Images/Avatars/11_11", "Games/Images/Avatars/../1", "Games/Images/1"}) {
    EXPECT_FALSE(art::MakeImage(name, kSmall)) << name;
  }
}

}  // namespace
