#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/renderer_choice.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

// What the window reports, in output pixels (the renderer's, which may differ from the window's
// size on high-density screens).
struct WindowEvent {
  // Hover: the pointer moved or the wheel turned, no button held: the player is about.
  enum class Kind { Quit, PointerDown, PointerMove, PointerUp, PointerCancel, Key, Text, Resized, Exposed, Hover };
  bool IsInput() const { return kind != Kind::Quit && kind != Kind::Resized && kind != Kind::Exposed; }
  explicit WindowEvent(Kind k, Vec2 p = {0, 0}) : kind(k), pixel(p) {}
  Kind kind;
  Vec2 pixel{0, 0};
  int key = 0;  // SDL keycode
  bool repeat = false;
  std::string text;
};

// A resizable SDL window with its renderer: accelerated with vsync on a GPU, otherwise SDL's
// software renderer, which our own pixels draw into (PlanRenderer says which).
class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False, with a log line, when there is no display to open a window on.
  bool Open(const std::string& title, int width, int height);
  SDL_Renderer* Renderer() const { return renderer_; }
  void OutputSize(int& width, int& height) const;
  bool HasVsync() const { return vsync_; }
  int RefreshRate() const;       // of the window's display; 0 when unknown
  double FrameInterval() const;  // the shortest time between two frames
  std::string RendererName() const;
  // The accelerated renderer's OpenGL renderer string, when one was asked; empty otherwise.
  const std::string& GlRenderer() const { return glRenderer_; }
  // Waits at most `timeout` seconds (negative: until something happens) and returns what came.
  std::vector<WindowEvent> Wait(double timeout);
  void ToggleFullscreen();
  void SetTextInput(bool on);

 private:
  SDL_Renderer* Accelerated(const RendererPlan& plan);
  void Translate(const ::SDL_Event& e, std::vector<WindowEvent>& out);
  Vec2 MousePixel(int x, int y) const;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string glRenderer_;
  bool vsync_ = false;
  bool textInput_ = false;
  bool videoInitialized_ = false;
};

}  // namespace engine
