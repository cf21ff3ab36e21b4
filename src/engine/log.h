#pragma once

#include <string>
#include <vector>

namespace engine {

// The game logs through spdlog. Lines go to standard error and are also kept, so that the
// headless driver can report the lines logged since its previous dump.
void InstallLogging(bool toStderr = true);
std::vector<std::string> TakeLoggedLines();
void ClearLoggedLines();

}  // namespace engine
