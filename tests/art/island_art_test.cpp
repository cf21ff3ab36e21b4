/*
 * Compares the numbered island backgrounds, map pictures and table backgrounds by their pixels.
 * The first ten must differ clearly from one another, the eleventh must keep the first one's mean
 * colours without being the same picture, and a malformed number must give nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "art/art.h"
#include "support/image_compare.h"

namespace {

using testing_art::DifferentShare;

// Averages red, green and blue over all pixels and leaves alpha out. The picture needs at least
// one pixel, since the sums are divided by their number.
std::array<double, 3> MeanColour(const engine::Image& image) {
  std::array<double, 3> sum{};
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  for (size_t i = 0; i < pixels; ++i) {
    for (size_t c = 0; c < 3; ++c) sum[c] += image.rgba[i * 4 + c];
  }
  for (double& v : sum) v /= static_cast<double>(pixels);
  return sum;
}

TEST(IslandArt, EveryIslandHasItsOwnMapAndPicture) {
  struct Case {
    const char* prefix;
    float scale;  // small, to keep the test quick
  };
  for (auto [prefix, scale] : {Case{"bg/island", 0.25f}, Case{"map/island", 0.5f}, Case{"bg/table", 0.25f}}) {
    std::vector<engine::Image> islands;
    for (int w = 1; w <= 10; ++w) {
      auto image = art::MakeImage(prefix + std::to_string(w), scale);
      ASSERT_TRUE(image && image->Valid()) << prefix << w;
      if (!islands.empty()) {
        ASSERT_EQ(image->width, islands.front().width);
        ASSERT_EQ(image->height, islands.front().height);
      }
      islands.push_back(std::move(*image));
    }
    for (size_t i = 0; i < islands.size(); ++i) {
      for (size_t j = i + 1; j < islands.size(); ++j) {
        // Ten islands make 45 pairs; adding 1 turns an index back into the island's number.
        EXPECT_GT(DifferentShare(islands[i], islands[j]), 0.2) << prefix << " " << i + 1 << " and " << j + 1;
      }
    }
  }
}

// Past the tenth island the themes come round again, with another coastline and pattern.
TEST(IslandArt, IslandsPastTheTenthReuseTheThemes) {
  for (const char* prefix : {"bg/island", "map/island", "bg/table"}) {
    const auto first = art::MakeImage(std::string(prefix) + "1", 0.25f), eleventh = art::MakeImage(std::string(prefix) + "11", 0.25f);
    ASSERT_TRUE(first && eleventh) << prefix;
    EXPECT_NE(first->rgba, eleventh->rgba) << prefix;
    const auto a = MeanColour(*first), b = MeanColour(*eleventh);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], 14) << prefix << ": the same colours";
  }
}

TEST(IslandArt, NamesWithoutAnIslandNumberMakeNothing) {
  // A valid start is not enough, as bg/island2b and bg/table3x show. Plain bg/island and bg/table
  // do not belong here, since they are pictures of their own.
  for (const char* name : {"bg/island0", "bg/island-1", "map/islandx", "map/island", "bg/island2b", "bg/table0", "bg/table3x"}) {
    EXPECT_FALSE(art::MakeImage(name, 1)) << name;
  }
}

}  // namespace
