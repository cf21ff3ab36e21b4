#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tools {

// Runs `work(i)` for every i below `count` in `jobs` child processes (the game allows one World
// per process), the items dealt out in turn, and returns what each call returned, in item order.
// An item whose child failed comes back empty. With one job everything runs in this process.
// Call it before this process has made a World: each child starts from a copy of it.
std::vector<std::string> RunInProcesses(int count, int jobs, const std::function<std::string(int)>& work);

}  // namespace tools
