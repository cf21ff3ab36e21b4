#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/world.h"
#include "shell/mono_singleton.h"

namespace summit {

// A text resource (level files, configuration).
struct TextResource {
  std::string text;
};

// How a resource type is loaded: specialise for other kinds (pictures, sound clips).
template <class T>
struct AssetTraits;

template <>
struct AssetTraits<TextResource> {
  static std::shared_ptr<const TextResource> Load(engine::World& world, const std::string& path) {
    auto text = world.GetResources().LoadText(path);
    return text ? std::make_shared<const TextResource>(TextResource{std::move(*text)}) : nullptr;
  }
};

struct AssetData {
  std::string scene;
  std::string path;
  std::type_index type;
  std::shared_ptr<const void> asset;
};

struct AssetPath {
  std::string scene;
  std::string path;
};

// Loads resources by path and keeps each one under a group name and its path, so that everything
// is loaded once and then shared. Entries are also keyed by type. Forgetting an entry leaves the
// objects already handed out valid.
class LoaderUtility : public MonoSingleton<LoaderUtility> {
 public:
  static constexpr bool kRunLong = true;
  static constexpr const char* kDefaultGroup = "Application";
  LoaderUtility() : MonoSingleton("LoaderUtility") {}

  template <class T>
  std::shared_ptr<const T> GetAsset(const std::string& fileName) {
    return GetAsset<T>(kDefaultGroup, fileName);
  }
  template <class T>
  std::shared_ptr<const T> GetAsset(const std::string& scene, const std::string& fileName) {
    if (auto cached = TryGetAsset<T>(scene, fileName)) return cached;
    auto loaded = Load<T>(fileName);
    if (loaded) loadeds.push_back(AssetData{scene, fileName, typeid(T), loaded});
    return loaded;
  }
  template <class T>
  std::shared_ptr<const T> TryGetAsset(const std::string& scene, const std::string& fileName) const {
    for (const auto& entry : loadeds) {
      if (entry.scene == scene && entry.path == fileName && entry.type == typeid(T) && entry.asset) {
        return std::static_pointer_cast<const T>(entry.asset);
      }
    }
    return nullptr;
  }
  // Loads without caching, extension removed.
  template <class T>
  std::shared_ptr<const T> Load(const std::string& path) {
    return AssetTraits<T>::Load(*GetWorld(), engine::Resources::WithoutExtension(path));
  }

  bool HasAsset(const std::string& fileName) const;
  bool HasAsset(const std::string& scene, const std::string& fileName) const;
  std::string GetText(const std::string& scene, const std::string& path);
  std::string GetText(const std::string& path);

  void LoadAsync(const std::vector<AssetPath>& datas, std::function<void()> action);
  void GetAsync(const std::string& scene, const std::string& path, std::function<void()> action);

  void UnLoad(const void* asset);
  void UnLoad(const std::string& scene, const std::string& path);
  void UnLoadScene(const std::string& scene);

  const std::vector<AssetData>& Loadeds() const { return loadeds; }

 private:
  engine::Routine GetAsyncRoutine(std::string scene, std::string path, std::function<void()> action);
  std::vector<AssetData> loadeds;
};

// Runs asynchronous tasks strictly one after another; each task gets a "done" action to call.
class TaskQueueOnByoneUtility {
 public:
  using Done = std::function<void()>;
  struct TaskQueue {
    const void* object = nullptr;  // with `handler`, what makes two tasks the same
    std::string handler;
    std::function<void(Done)> run;
  };
  void AddTask(TaskQueue task);
  void Run(std::function<void()> action);
  void Stop() { isStop = true; }
  size_t Count() const { return compeletedTask.size(); }

 private:
  void RunNext(std::function<void()> action);
  std::vector<TaskQueue> compeletedTask;
  bool isStop = false;
};

}  // namespace summit
