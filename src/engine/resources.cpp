/*
 * Reads text content from under a root folder and builds node trees from registered factories,
 * both looked up by a path whose extension does not matter. Loading and instantiating first pass
 * the path through IsSafePath, and a refused path is logged and gives an empty result.
 * WithoutExtension then makes the common key: LoadText adds its own extensions to it, and the
 * template map is indexed by it.
 */
#include "engine/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <spdlog/spdlog.h>

#include "engine/node.h"

namespace engine {

namespace {
// The order is a precedence for LoadText: with both 3.json and 3.txt present, "3" reads 3.json.
constexpr const char* kTextExtensions[] = {".json", ".txt", ".bytes"};

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file still returns an empty string; nullopt is kept for a file that cannot be opened.
  out << in.rdbuf();
  return out.str();
}
}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Looks at one part between slashes at a time and refuses only a part that is exactly "..":
  // "a/../b" fails, while "a..b" passes. The <= lets a path ending in a slash run one last round
  // with an empty part.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Resources::WithoutExtension(std::string_view path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder, so "a.b/3" stays whole, and so does a path
  // whose only dot is its first character. Otherwise the last dot cuts: "Levels/v1.2" becomes
  // "Levels/v1".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || dot == 0) {
    return std::string(path);
  }
  return std::string(path.substr(0, dot));
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  if (!IsSafePath(path)) {
    spdlog::error("RESOURCE PATH REFUSED: {}", path);
    return std::nullopt;
  }
  return root_ / WithoutExtension(path);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const auto base = Resolve(path);
  if (!base) return std::nullopt;
  for (const char* ext : kTextExtensions) {
    std::filesystem::path file = *base;
    file += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return ReadFile(file);
  }
  return std::nullopt;
}

std::vector<TextAsset> Resources::LoadAllTexts(std::string_view folder) const {
  std::vector<TextAsset> out;
  if (!IsSafePath(folder)) {
    spdlog::error("RESOURCE PATH REFUSED: {}", folder);
    return out;
  }
  const std::filesystem::path dir = root_ / std::string(folder);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension().string();
    if (std::find(std::begin(kTextExtensions), std::end(kTextExtensions), ext) == std::end(kTextExtensions)) continue;
    // A file that cannot be read is left out without failing the rest. Two files that differ only
    // in extension give two entries of the same name.
    if (auto text = ReadFile(entry.path())) out.push_back({entry.path().stem().string(), std::move(*text)});
  }
  // Directory iteration has no set order, so sorting is what makes the result repeatable.
  std::sort(out.begin(), out.end(), [](const TextAsset& a, const TextAsset& b) { return a.name < b.name; });
  return out;
}

void Resources::RegisterTemplate(const std::string& path, TemplateFactory factory) {
  // Registering a path again replaces its factory, and "UI/Panel.prefab" and "UI/Panel" share one
  // entry.
  templates_[WithoutExtension(path)] = std::move(factory);
}

void Resources::RemoveTemplate(std::string_view path) {
  if (auto it = templates_.find(WithoutExtension(path)); it != templates_.end()) templates_.erase(it);
}

bool Resources::HasTemplate(std::string_view path) const {
  return templates_.find(WithoutExtension(path)) != templates_.end();
}

std::unique_ptr<Node> Resources::Instantiate(std::string_view path) const {
  if (!IsSafePath(path)) {
    spdlog::error("RESOURCE PATH REFUSED: {}", path);
    return nullptr;
  }
  auto it = templates_.find(WithoutExtension(path));
  if (it == templates_.end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace engine
