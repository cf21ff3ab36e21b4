#pragma once

#include <string>

#include <memory>

namespace engine {
class SdlRenderer;
class SdlWindow;
class World;
}  // namespace engine

namespace app {

struct Options;

// The game in a window: the window's events become taps and keys, the world steps with real
// frame time, and only what changed is drawn.
class GameWindow {
 public:
  explicit GameWindow(engine::World& world);
  ~GameWindow();
  // Opens the window and shows the first frame; false when there is no display.
  bool Open(int width, int height);
  // One turn of the loop: waits for input (at most `maxWait` seconds when it is not negative),
  // handles it, steps the world and shows what changed. False once the player has quit.
  bool RunOnce(double maxWait = -1);
  engine::SdlWindow& Window();
  engine::SdlRenderer& Renderer();

 private:
  struct Parts;
  engine::World& world_;
  std::unique_ptr<Parts> parts_;
};

// Runs the game in a window until the player closes it: input to taps and keys, real frame
// time, frames drawn only when something moved. Without a display the game still runs, headless,
// until it is interrupted. Returns the exit status.
int RunWindow(engine::World& world, const Options& options);

// The current frame, drawn by the software renderer at the world's screen size, as a PNG file.
bool TakeScreenshot(engine::World& world, const std::string& path);

}  // namespace app
