#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "art/art.h"

namespace {

namespace fs = std::filesystem;

// The sounds the game's code names, as written: a path in quotes, and whether a number is added
// to it (a numbered family of sounds).
struct Named {
  std::string path, where;
  bool numbered;
};

std::vector<Named> NamedInSources() {
  const std::regex literal(R"re("(Sounds/[^"]*)"(\s*\+)?)re");
  std::vector<Named> out;
  const fs::path src = fs::path(SUMMIT_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    if (entry.path().parent_path().filename() == "art") continue;  // the sounds' own maker
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string body = text.str();
    for (std::sregex_iterator it(body.begin(), body.end(), literal), end; it != end; ++it) {
      out.push_back({(*it)[1], fs::relative(entry.path(), src).string(), (*it)[2].matched});
    }
  }
  return out;
}

// The numbers each numbered family is asked for with, at most.
const std::map<std::string, int> kNumberedUpTo = {
    {"Sounds/effect/effect_card_tripeaks", 14},  // the link sound of a run, capped at 14
    {"Sounds/effect/effect_ui_star", 3},         // the result's three stars
};

TEST(PlayedSounds, EveryPathTheCodePlaysIsInTheGeneratedSet) {
  std::set<std::string> made;
  for (const auto& path : art::EffectPaths()) made.insert(path);
  for (const auto& path : art::MusicPaths()) made.insert(path);
  const auto named = NamedInSources();
  ASSERT_GT(named.size(), 20u) << "the sources were not found";
  for (const Named& n : named) {
    if (!n.numbered) {
      EXPECT_TRUE(made.count(n.path)) << n.where << " plays " << n.path << ", which is not made";
      continue;
    }
    auto family = kNumberedUpTo.find(n.path);
    if (family == kNumberedUpTo.end()) {
      ADD_FAILURE() << n.where << " plays " << n.path << " with a number added: say here up to which number";
      continue;
    }
    for (int i = 1; i <= family->second; ++i) {
      EXPECT_TRUE(made.count(n.path + std::to_string(i))) << n.where << " plays " << n.path << i << ", which is not made";
    }
  }
  for (const std::string& path : made) EXPECT_TRUE(art::MakeClip(path).has_value()) << path;
}

}  // namespace
