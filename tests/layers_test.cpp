/*
 * Reads the source tree as text and reports include lines that go against the folder order.
 * ReadLayers gives the order, LayerViolations ranks the folders by it and returns one sentence per
 * breach, and the first test expects none. The second test plants breaches in a temporary tree to
 * show that the scan does find them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

// The source folders form layers (src/LAYERS, lowest first): a folder includes only itself and the
// folders before it in that list.

namespace {

namespace fs = std::filesystem;

// A missing file gives an empty list, which the first test turns into a failure. Names are taken
// as written, so a trailing space makes a different folder.
std::vector<std::string> ReadLayers(const fs::path& src) {
  std::vector<std::string> layers;
  std::ifstream in(src / "LAYERS");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') layers.push_back(line);
  }
  return layers;
}

// "src/board/desk.cpp includes flow/game_scene.h" for every include that runs against the order,
// and a line for every source folder the list does not place.
std::vector<std::string> LayerViolations(const fs::path& src) {
  const std::vector<std::string> layers = ReadLayers(src);
  // The rank is the position in the list. A folder that is not listed gets the list's size, above
  // all the others, so a listed folder that includes it is reported too.
  const auto rank = [&](const std::string& folder) {
    return std::find(layers.begin(), layers.end(), folder) - layers.begin();
  };
  // Matches quoted includes that name a folder in lowercase letters or underscores; system headers
  // and includes without a folder are passed over.
  const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
  std::vector<std::string> found;
  for (const auto& folder : fs::directory_iterator(src)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    if (rank(name) == static_cast<long>(layers.size())) found.push_back("src/" + name + " is not in src/LAYERS");
    for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
      if (!file.is_regular_file()) continue;
      std::ifstream in(file.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, m, include) || rank(m[1]) <= rank(name)) continue;
        found.push_back(fs::relative(file.path(), src.parent_path()).string() + " includes " + m[1].str() + "/");
      }
    }
  }
  // Directories are walked in no set order, so sorting keeps the result comparable.
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Layers, NoSourceFileIncludesAFolderAboveItsOwn) {
  const fs::path src = fs::path(SUMMIT_SOURCE_DIR) / "src";
  ASSERT_FALSE(ReadLayers(src).empty()) << "src/LAYERS is missing";
  const auto found = LayerViolations(src);
  std::string all;
  for (const auto& line : found) all += line + "\n";
  EXPECT_TRUE(found.empty()) << all;
}

TEST(Layers, APlantedBackEdgeAndAnUnlistedFolderAreFound) {
  const fs::path root = fs::temp_directory_path() / ("summit_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Clears what an interrupted run with the same seed may have left.
  fs::remove_all(root);
  const fs::path src = root / "src";
  fs::create_directories(src / "low");
  fs::create_directories(src / "high");
  fs::create_directories(src / "stray");
  std::ofstream(src / "LAYERS") << "# lowest first\nlow\nhigh\n";
  std::ofstream(src / "high" / "up.h") << "#include \"low/down.h\"\n#include \"high/up.h\"\n";
  // The indented include runs from low up to high and must be found; the system header above it
  // must not. Each temporary stream closes at the end of its statement, so the files are complete
  // before the scan.
  std::ofstream(src / "low" / "down.cpp") << "#include <vector>\n  #include \"high/up.h\"\n";
  EXPECT_EQ(LayerViolations(src), (std::vector<std::string>{"src/low/down.cpp includes high/", "src/stray is not in src/LAYERS"}));
  fs::remove_all(root);
}

}  // namespace
