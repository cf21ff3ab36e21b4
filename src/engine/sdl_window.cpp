/*
 * Opens the game's window, picks a renderer for it and turns SDL's events into WindowEvents. Open
 * has to succeed before the rest is useful: it tries the accelerated renderer if the plan asks for
 * it and falls back to the software one, then records whether presents wait for the display.
 * FrameInterval builds on that flag and on the display's refresh rate. Wait collects events and
 * passes each through Translate, which converts pointer positions to output pixels using the
 * renderer's current size.
 */
#include "engine/sdl_window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <cstdlib>
#include <spdlog/spdlog.h>

namespace engine {

// Teardown runs in the reverse order of Open. Each step has its own guard because Open can return
// false halfway, leaving only some of these set.
SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialized_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const std::string& title, int width, int height) {
  // The click that brings the window to the front also arrives as a press.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    spdlog::error("NO DISPLAY: {}", SDL_GetError());
    return false;
  }
  // Set before the window is created, so the destructor shuts the subsystem down even when a later
  // step fails.
  videoInitialized_ = true;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    spdlog::error("NO WINDOW: {}", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
  const RendererPlan plan = PlanRenderer(std::getenv("SUMMIT_RENDERER"), SDL_GetHint(SDL_HINT_RENDER_DRIVER), HasGpuDevice());
  // May still leave renderer_ null, in which case the software branch below takes over.
  if (plan.kind == RendererKind::Gpu) renderer_ = Accelerated(plan);
  if (!renderer_) {
    // The software renderer shows its frames through the window system's own framebuffer; SDL
    // would otherwise present them through an OpenGL texture, loading a whole GL stack to do so.
    // Its vsync would only be a sleep inside every present: the game paces those frames itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    spdlog::error("NO RENDERER: {}", SDL_GetError());
    return false;
  }
  spdlog::info("WINDOW: the {} renderer ({}{}{})", RendererName(), plan.reason, glRenderer_.empty() ? "" : "; OpenGL: ", glRenderer_);
  SDL_RendererInfo info{};
  // Asks the renderer what it really got, since vsync is only a request at creation; if the query
  // fails, vsync_ stays false and frames are paced at 60 per second.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // SDL may begin with text input on; stopping it makes the real state match textInput_, which
  // starts false and which SetTextInput relies on to skip calls.
  SDL_StopTextInput();
  return true;
}

SDL_Renderer* SdlWindow::Accelerated(const RendererPlan& plan) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return nullptr;
  SDL_RendererInfo info{};
  // Comparing six characters also accepts the "opengles" and "opengles2" drivers.
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strncmp(info.name, "opengl", 6) == 0) {
    // The renderer's context is current: its renderer string says what draws.
    using GetString = const GLubyte*(GLAPIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    // Copied into a string because the text belongs to the context, which may be destroyed just
    // below.
    if (name) glRenderer_ = reinterpret_cast<const char*>(name);
  }
  if (plan.dropSoftwareGl && IsSoftwareGl(glRenderer_)) {
    spdlog::info("WINDOW: the accelerated renderer is a software OpenGL ({}); our own pixels draw instead", glRenderer_);
    // A window can have only one renderer, so this one must go before Open creates the software
    // one.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return renderer;
}

int SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  return SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
}

double SdlWindow::FrameInterval() const {
  // With vsync the present waits for the display, which may be faster than 60 per second; without
  // it, frames come at most 60 times a second.
  const int rate = RefreshRate();
  // At 144 Hz with vsync this gives 1/144 s, about 6.9 ms. A 50 Hz display, or an unknown rate of
  // 0, gives 1/60 s, so the division never sees zero.
  return vsync_ && rate >= 60 ? 1.0 / rate : 1.0 / 60;
}

std::string SdlWindow::RendererName() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "none";
}

void SdlWindow::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

Vec2 SdlWindow::MousePixel(int x, int y) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  OutputSize(ow, oh);
  // With an 800-wide window and a 1600-wide output, x = 100 becomes 200. The lower bound of 1
  // prevents a division by zero.
  return {static_cast<float>(x) * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
          static_cast<float>(y) * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))};
}

void SdlWindow::Translate(const ::SDL_Event& e, std::vector<WindowEvent>& out) {
  using Kind = WindowEvent::Kind;
  int ow = 0, oh = 0;
  switch (e.type) {
    case SDL_QUIT: out.emplace_back(Kind::Quit); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) out.emplace_back(Kind::PointerDown, MousePixel(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) out.emplace_back(Kind::PointerUp, MousePixel(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Only the left button makes a drag; motion with another button held still counts as Hover.
      out.emplace_back((e.motion.state & SDL_BUTTON_LMASK) ? Kind::PointerMove : Kind::Hover, MousePixel(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL: out.emplace_back(Kind::Hover); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      OutputSize(ow, oh);
      // SDL gives finger positions as fractions of the window, so they scale by the output size
      // directly: 0.5 of 1600 is 800.
      const Vec2 p{e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh)};
      const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown : e.type == SDL_FINGERUP ? Kind::PointerUp : Kind::PointerMove;
      out.emplace_back(kind, p);
      break;
    }
    case SDL_KEYDOWN: {
      WindowEvent k(Kind::Key);
      k.key = e.key.keysym.sym;
      k.repeat = e.key.repeat != 0;
      out.push_back(k);
      break;
    }
    case SDL_TEXTINPUT: {
      WindowEvent t(Kind::Text);
      t.text = e.text.text;
      out.push_back(t);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.emplace_back(Kind::Resized);
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) out.emplace_back(Kind::Exposed);
      // A press that leaves with the focus would otherwise never be released.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.emplace_back(Kind::PointerCancel);
      break;
    // Render targets have lost their contents, so this is reported like an uncovered window.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: out.emplace_back(Kind::Exposed); break;
    default: break;
  }
}

std::vector<WindowEvent> SdlWindow::Wait(double timeout) {
  std::vector<WindowEvent> out;
  SDL_Event e;
  bool got = false;
  if (timeout < 0) {
    got = SDL_WaitEvent(&e) != 0;
  } else if (timeout > 0.0005) {
    // Rounded up to whole milliseconds: 0.0162 s waits 17 ms, where truncation would wake early
    // and turn waits below 1 ms into none.
    got = SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(timeout * 1000))) != 0;
  } else {
    got = SDL_PollEvent(&e) != 0;
  }
  // The result can still be empty, on a timeout or when the events are of kinds Translate ignores.
  if (got) Translate(e, out);
  // The wait has read the window system's events: the rest are taken without asking it again.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(e, out);
  return out;
}

void SdlWindow::ToggleFullscreen() {
  if (!window_) return;
  // The desktop flag includes the plain fullscreen bit, so either fullscreen mode counts as full
  // and toggles back to a window.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::SetTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace engine
