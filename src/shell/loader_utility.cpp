/*
 * Keeps loaded assets in a list tagged by scene and path, and runs queued tasks one after another.
 * LoadAsync leaves out what is already held and sends the rest through GetAsync, whose routines
 * report to one shared counter. The queue moves on only when the running task calls the callback
 * it was given.
 */
#include "shell/loader_utility.h"

#include <algorithm>

namespace summit {

bool LoaderUtility::HasAsset(const std::string& fileName) const {
  return std::any_of(loadeds.begin(), loadeds.end(), [&](const AssetData& e) { return e.path == fileName; });
}

bool LoaderUtility::HasAsset(const std::string& scene, const std::string& fileName) const {
  return std::any_of(loadeds.begin(), loadeds.end(),
                     [&](const AssetData& e) { return e.scene == scene && e.path == fileName; });
}

std::string LoaderUtility::GetText(const std::string&, const std::string& path) {
  auto text = GetAsset<TextResource>(kDefaultGroup, path);
  return text ? text->text : std::string();
}

std::string LoaderUtility::GetText(const std::string& path) { return GetText(kDefaultGroup, path); }

void LoaderUtility::GetAsync(const std::string& scene, const std::string& path, std::function<void()> action) {
  GetWorld()->StartRoutine(this, GetAsyncRoutine(scene, path, std::move(action)));
}

// The strings are taken by value because the routine outlives the call that started it.
engine::Routine LoaderUtility::GetAsyncRoutine(std::string scene, std::string path, std::function<void()> action) {
  if (!HasAsset(scene, path)) GetAsset<TextResource>(scene, path);
  co_await engine::WaitSeconds{0.1};
  if (action) action();
}

void LoaderUtility::LoadAsync(const std::vector<AssetPath>& datas, std::function<void()> action) {
  auto finished = std::make_shared<size_t>(0);
  size_t started = 0;
  std::vector<const AssetPath*> due;
  for (const auto& request : datas) {
    if (!HasAsset(request.path)) due.push_back(&request);
  }
  // The total is fixed before the first request starts. With three paths and one already held it
  // is 2, and the second routine to finish runs the action.
  started = due.size();
  if (started == 0) {
    if (action) action();
    return;
  }
  auto done = [finished, started, action = std::move(action)] {
    if (++*finished == started && action) action();
  };
  for (const AssetPath* request : due) GetAsync(request->scene, request->path, done);
}

void LoaderUtility::UnLoad(const void* asset) {
  std::erase_if(loadeds, [&](const AssetData& e) { return e.asset.get() == asset; });
}

void LoaderUtility::UnLoad(const std::string& scene, const std::string& path) {
  std::erase_if(loadeds, [&](const AssetData& e) { return e.scene == scene && e.path == path; });
}

void LoaderUtility::UnLoadScene(const std::string& scene) {
  std::erase_if(loadeds, [&](const AssetData& e) { return e.scene == scene; });
}

// A task with an empty handler is queued even when an equal one waits.
void TaskQueueOnByoneUtility::AddTask(TaskQueue task) {
  const bool same = std::any_of(compeletedTask.begin(), compeletedTask.end(), [&](const TaskQueue& t) {
    return t.object == task.object && t.handler == task.handler && !task.handler.empty();
  });
  if (!same) compeletedTask.push_back(std::move(task));
}

void TaskQueueOnByoneUtility::Run(std::function<void()> action) { RunNext(std::move(action)); }

void TaskQueueOnByoneUtility::RunNext(std::function<void()> action) {
  if (compeletedTask.empty()) {
    if (action) action();
    return;
  }
  // The task stays in the queue while it runs, so adding the same object and handler meanwhile has
  // no effect. This copy outlasts the entry, which is erased when the task reports back.
  const TaskQueue task = compeletedTask.front();
  task.run([this, task, action] {
    // Stopping ends the chain here: the entry stays queued and the final action does not run.
    if (isStop) return;
    auto it = std::find_if(compeletedTask.begin(), compeletedTask.end(),
                           [&](const TaskQueue& t) { return t.object == task.object && t.handler == task.handler; });
    if (it != compeletedTask.end()) compeletedTask.erase(it);
    RunNext(action);
  });
}

}  // namespace summit
