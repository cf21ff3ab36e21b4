#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

struct TextAsset {
  std::string name;  // file name without extension
  std::string text;
};

using TemplateFactory = std::function<std::unique_ptr<Node>()>;

// Shipped content by resource path ("Games/Levels/1/3" reads assets/Games/Levels/1/3.json) and a
// registry of templates (path → factory) standing for prefabs. Paths resolve only inside the
// assets folder: absolute paths and ".." steps are refused and logged, since some paths are built
// from stored text. A missing resource returns nothing.
class Resources {
 public:
  explicit Resources(std::filesystem::path root = {});
  const std::filesystem::path& Root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  static bool IsSafePath(std::string_view path);
  static std::string WithoutExtension(std::string_view path);

  std::optional<std::string> LoadText(std::string_view path) const;
  // Every text file directly inside the folder, ordered by file name.
  std::vector<TextAsset> LoadAllTexts(std::string_view folder) const;

  void RegisterTemplate(const std::string& path, TemplateFactory factory);
  void RemoveTemplate(std::string_view path);
  bool HasTemplate(std::string_view path) const;
  std::unique_ptr<Node> Instantiate(std::string_view path) const;

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  std::filesystem::path root_;
  std::map<std::string, TemplateFactory, std::less<>> templates_;
};

}  // namespace engine
