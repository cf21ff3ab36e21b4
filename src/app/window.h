#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

struct Options;

// Runs the game in a window until the player closes it: input to taps and keys, real frame
// time, frames drawn only when something moved. Without a display the game still runs, headless,
// until it is interrupted. Returns the exit status.
int RunWindow(engine::World& world, const Options& options);

// The current frame, drawn by the software renderer at the world's screen size, as a PNG file.
bool TakeScreenshot(engine::World& world, const std::string& path);

}  // namespace app
