#include "app/window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <spdlog/spdlog.h>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/driver.h"
#include "art/art.h"
#include "board/desk.h"
#include "engine/frame_pacing.h"
#include "engine/input.h"
#include "engine/prefs_store.h"
#include "engine/sdl_audio.h"
#include "engine/sdl_renderer.h"
#include "engine/sdl_text.h"
#include "engine/sdl_window.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "flow/effect_manager.h"
#include "flow/join_game_helper.h"
#include "shell/game_manager.h"
#include "shell/log_dialog.h"
#include "shell/message_box.h"
#include "shell/player_settings.h"
#include "flow/keyboard_play.h"
#include "shell/shell_types.h"

namespace app {

namespace {

constexpr const char* kTitle = "Summit Solitaire";
constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
constexpr double kFrameInterval = 1.0 / 60;
constexpr const char* kLogDialog = "GUI/Dialogs/Log/LogDialog";

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

long long RealtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

std::string Percentiles(std::vector<double> times) {
  if (times.empty()) return "frames=0";
  std::sort(times.begin(), times.end());
  auto pct = [&](double p) { return times[std::min(times.size() - 1, static_cast<size_t>(p * static_cast<double>(times.size())))] * 1000; };
  std::ostringstream out;
  out << "frames=" << times.size() << " p50ms=" << pct(0.5) << " p99ms=" << pct(0.99) << " maxms=" << times.back() * 1000;
  return out.str();
}

// With SUMMIT_MEASURE_WIN, once the first table is dealt a level is joined and won at once, as the
// developer key wins it: the frame times while its confetti flies are written ("won"), and the
// moment the result waits for the player ("settled win"). With SUMMIT_MEASURE_NEXT a later level
// (island 3, level 50: no lesson, no idle hint) is joined and only dealt: the moment its table
// waits ("settled next").
class WinMeasure {
 public:
  explicit WinMeasure(std::ofstream& out)
      : out_(out), win_(std::getenv("SUMMIT_MEASURE_WIN") != nullptr), on_(win_ || std::getenv("SUMMIT_MEASURE_NEXT") != nullptr) {}
  void Frame(engine::World& world, double seconds) {
    if (!on_) return;
    switch (phase_) {
      case Phase::Join:
        if (auto* first = summit::GameDesk::TryInstance()) dealtDesk_ = first->Id();
        summit::JoinGameHelper::Instance()->JoinWithoutFee(win_ ? summit::ScheduleData(1, 0, 3) : summit::ScheduleData(3, 0, 50));
        phase_ = Phase::Play;
        break;
      case Phase::Play:
        if (auto* desk = summit::GameDesk::TryInstance(); desk && desk->Id() != dealtDesk_ && desk->IsPlaying && !world.IsSceneLoading()) {
          if (win_) desk->LevelCompleted();
          phase_ = win_ ? Phase::Confetti : Phase::Dealt;
        }
        break;
      case Phase::Dealt:
        if (world.HasPendingWork()) break;
        out_ << "settled next " << RealtimeNs() << std::endl;
        phase_ = Phase::Done;
        break;
      case Phase::Confetti: {
        const auto shown = summit::ShownEffects(world);
        const bool flying = std::any_of(shown.begin(), shown.end(), [](const auto& e) { return e.kind == summit::EffectKind::Confetti; });
        if (flying) times_.push_back(seconds);
        if (flying || times_.empty()) break;
        out_ << "won " << RealtimeNs() << " " << Percentiles(times_) << std::endl;
        phase_ = Phase::Result;
        break;
      }
      case Phase::Result:
        if (world.HasPendingWork() || !summit::GameManager::Instance()->FrontDialog()) break;
        out_ << "settled win " << RealtimeNs() << std::endl;
        phase_ = Phase::Done;
        break;
      case Phase::Done: break;
    }
  }

 private:
  enum class Phase { Join, Play, Dealt, Confetti, Result, Done };
  std::ofstream& out_;
  bool win_, on_;
  Phase phase_ = Phase::Join;
  uint64_t dealtDesk_ = 0;  // the first table's, which is left
  std::vector<double> times_;
};

// Figures for scripts/measure-window, written when SUMMIT_MEASURE names a file: the first frame,
// the frame times while the first level deals, and resident memory once it is dealt.
class Measure {
 public:
  Measure() {
    if (const char* path = std::getenv("SUMMIT_MEASURE"); path && *path) out_.open(path, std::ios::app);
  }
  bool On() const { return out_.is_open(); }
  void FirstFrame(const std::string& renderer) {
    if (On()) out_ << "firstFrame " << RealtimeNs() << " renderer=" << renderer << std::endl;
  }
  void Frame(engine::World& world, const engine::SdlRenderer& renderer, double seconds, bool sceneSwitched) {
    if (!On()) return;
    if (!dealt_) Deal(world, renderer, seconds, sceneSwitched);
    if (dealt_) win_.Frame(world, seconds);
  }
  void Scene(engine::World& world) {
    if (On() && world.SceneName() != lastScene_) {
      lastScene_ = world.SceneName();
      out_ << "enter " << lastScene_ << " " << RealtimeNs() << " rssKiB=" << ResidentKiB() << std::endl;
    }
  }
  void Settled(engine::World& world) {
    if (On() && !world.HasPendingWork() && world.SceneName() != settledScene_) {
      settledScene_ = world.SceneName();
      out_ << "settled " << settledScene_ << " " << RealtimeNs() << " rssKiB=" << ResidentKiB() << std::endl;
    }
  }

 private:
  void Deal(engine::World& world, const engine::SdlRenderer& renderer, double seconds, bool sceneSwitched) {
    const bool table = world.SceneName() == summit::SceneName::DADIDIRUD;
    if (!table) return;
    if (!inTable_) {
      inTable_ = true;
      out_ << "scene " << world.SceneName() << " " << RealtimeNs() << std::endl;
    }
    if (!sceneSwitched) times_.push_back(seconds);
    if (!world.HasPendingWork() && times_.size() > 2) {
      dealt_ = true;
      // Then, when asked, on to another scene to measure it waiting too.
      if (const char* next = std::getenv("SUMMIT_MEASURE_SCENE"); next && *next) {
        if (auto* gm = summit::GameManager::TryInstance()) gm->OnLoadScene(next);
      }
      out_ << "dealt " << RealtimeNs() << " rssKiB=" << ResidentKiB() << " " << Percentiles(times_)
           << " textureKiB=" << renderer.TextureBytes() / 1024 << std::endl;
    }
  }

  std::ofstream out_;
  WinMeasure win_{out_};
  bool inTable_ = false, dealt_ = false;
  std::vector<double> times_;
  std::string lastScene_, settledScene_;
};

// The keys: the arrows, Return, Space, Tab, Esc, H and U play the game (summit::KeyboardPlay, as
// the driver's `key` does), F11 toggles full screen, C the four-colour deck, F12 (in developer
// builds) the on-screen log and F10 the log dialog.
class Keys {
 public:
  explicit Keys(engine::SdlWindow& window) : window_(window) {}

  void Press(int key) {
    if (auto* field = engine::InputField::Focused()) {
      if (key == SDLK_BACKSPACE) field->Backspace();
      if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) field->Blur();
      return;
    }
    if (const auto played = PlayKey(key)) {
      summit::KeyboardPlay::Instance()->Press(*played);
      return;
    }
    switch (key) {
      case SDLK_F11: window_.ToggleFullscreen(); break;
      case SDLK_c: ToggleFourColour(); break;
#ifdef SUMMIT_DEVELOPER
      case SDLK_F12:  // the on-screen log is for developers only: it may show what the game logs
        if (auto* gm = summit::GameManager::TryInstance()) gm->isLog = !gm->isLog;
        break;
#endif
      case SDLK_F10:
        if (auto* gm = summit::GameManager::TryInstance()) gm->OnShowDialog(kLogDialog);
        break;
      default: break;
    }
  }

 private:
  static std::optional<summit::Key> PlayKey(int key) {
    switch (key) {
      case SDLK_LEFT: return summit::Key::Left;
      case SDLK_RIGHT: return summit::Key::Right;
      case SDLK_UP: return summit::Key::Up;
      case SDLK_DOWN: return summit::Key::Down;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: return summit::Key::Return;
      case SDLK_SPACE: return summit::Key::Space;
      case SDLK_TAB: return summit::Key::Tab;
      case SDLK_ESCAPE: return summit::Key::Escape;
      case SDLK_h: return summit::Key::H;
      case SDLK_u: return summit::Key::U;
      default: return std::nullopt;
    }
  }

  void ToggleFourColour() {
    summit::PlayerSettings::Instance()->SetFourColour(!art::FourColourDeck());
    if (auto* gm = summit::GameManager::TryInstance()) {
      gm->ShowNotification(art::FourColourDeck() ? "Four-colour deck on" : "Four-colour deck off");
    }
  }

  engine::SdlWindow& window_;
};

std::atomic<bool> g_stop{false};

// No display: the game runs on in real time without drawing, until it is interrupted.
int RunWithoutDisplay(engine::World& world) {
  spdlog::warn("WINDOW: no display; the game runs headless until it is interrupted");
  std::signal(SIGINT, [](int) { g_stop = true; });
  std::signal(SIGTERM, [](int) { g_stop = true; });
  engine::FramePacer pacer(kFrameInterval);
  pacer.Stepped(Now());
  while (!g_stop && !world.QuitRequested()) {
    const double timeout = pacer.Timeout(world, Now());
    std::this_thread::sleep_for(std::chrono::duration<double>(timeout < 0 ? 0.25 : std::min(timeout, 0.25)));
    const double now = Now();
    world.Step(pacer.StepTime(now));
    pacer.Stepped(now);
  }
  return 0;
}

}  // namespace

// The start-up scene's pictures, made on a worker while the window opens. The background is
// made at the window's size, so that the first frames copy it instead of scaling it; the fonts
// are opened on the way.
class StartupPictures {
 public:
  StartupPictures(int width, int height) : scale_(engine::OutputScale(height)), width_(width), height_(height) {
    worker_ = std::thread([this] {
      for (const std::string& name : art::StartupNames()) {
        if (auto image = art::MakeImage(name, scale_)) {
          if (name == "bg/loading") *image = engine::Resize(*image, width_, height_);
          made_.emplace_back(name, std::move(*image));
        }
      }
      engine::TextRequest title;
      title.text = kTitle;
      title.pixelSize = height_ * 120 / 1080;
      title.bold = true;
      title.outline = std::max(1, title.pixelSize * 6 / 100);
      engine::RasterizeText(title);
    });
  }
  ~StartupPictures() { Join(); }
  // Waits for the worker, then hands the pictures over (the window's output must be the size
  // they were made for).
  void HandOver(engine::SdlRenderer& renderer, int outW, int outH) {
    Join();
    if (outW != width_ || outH != height_) return;
    for (const auto& [name, image] : made_) renderer.Adopt(name, image, scale_);
    made_.clear();
  }

 private:
  void Join() {
    if (worker_.joinable()) worker_.join();
  }
  float scale_;
  int width_, height_;
  std::vector<std::pair<std::string, engine::Image>> made_;
  std::thread worker_;
};

struct GameWindow::Parts {
  explicit Parts(engine::World& world) : pointer(world) {}
  Measure measure;
  engine::SdlWindow window;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<Keys> keys;
  engine::PointerInput pointer;
  std::unique_ptr<engine::FramePacer> pacer;
  std::vector<std::string> ahead;  // pictures to make before they are needed
};

GameWindow::GameWindow(engine::World& world) : world_(world), parts_(std::make_unique<Parts>(world)) {}
GameWindow::~GameWindow() = default;

engine::SdlWindow& GameWindow::Window() { return parts_->window; }
engine::SdlRenderer& GameWindow::Renderer() { return *parts_->renderer; }

bool GameWindow::Open(int width, int height) {
  Parts& p = *parts_;
  StartupPictures pictures(width, height);
  if (!p.window.Open(kTitle, width, height)) return false;
  int outW = 0, outH = 0;
  p.window.OutputSize(outW, outH);
  world_.SetScreenSize(outW, outH);
  p.renderer = std::make_unique<engine::SdlRenderer>(p.window.Renderer(), art::Provider());
  pictures.HandOver(*p.renderer, outW, outH);
  p.renderer->Prewarm(art::StartupNames(), 1.0);
  p.renderer->Present(world_);
  p.measure.FirstFrame(p.window.RendererName());
  spdlog::info("WINDOW: {} x {} with the {} renderer{}, at most {:.0f} frames a second", outW, outH, p.window.RendererName(),
               p.window.HasVsync() ? " and vsync" : "", 1 / p.window.FrameInterval());

  // What the first frame did not need: sound, the music loops and the table's pictures.
  world_.SetAudio(engine::SdlAudio::Open());
  world_.GetAudio().SetClipProvider(art::ClipProvider(world_.GetAudio().IsSilent()));
  if (!world_.GetAudio().IsSilent()) art::PrepareMusic();
  p.ahead = art::TableNames();
  p.keys = std::make_unique<Keys>(p.window);
  // A change of deck colours is seen at once: the cached faces are made again.
  summit::PlayerSettings::Instance()->AddListener(world_.PersistentRoot(), [&p, fourColour = art::FourColourDeck()]() mutable {
    if (fourColour == art::FourColourDeck()) return;
    fourColour = art::FourColourDeck();
    p.renderer->ForgetImages();
  });
  world_.SetUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    spdlog::error("OPEN URL FAIL: {}", SDL_GetError());
    return false;
  });
  p.pacer = std::make_unique<engine::FramePacer>(p.window.FrameInterval());
  p.pacer->Stepped(Now());
  p.pacer->Input(Now());  // the decoration moves for a while after the window opens, as after input
  return true;
}

bool GameWindow::RunOnce(double maxWait) {
  Parts& p = *parts_;
  double timeout = p.pacer->Timeout(world_, Now());
  if (!p.ahead.empty()) timeout = timeout < 0 ? kFrameInterval : std::min(timeout, kFrameInterval);
  if (maxWait >= 0) timeout = timeout < 0 ? maxWait : std::min(timeout, maxWait);
  bool running = true;
  for (const engine::WindowEvent& e : p.window.Wait(timeout)) {
    using Kind = engine::WindowEvent::Kind;
    if (e.IsInput()) {
      p.pacer->Input(Now());
      world_.NoteInput();
      world_.MarkAllChanged();  // what input does happens between frames
    }
    switch (e.kind) {
      case Kind::Quit: running = false; break;
      case Kind::PointerDown: p.pointer.Down(world_.ScreenToWorld(e.pixel)); break;
      case Kind::PointerMove: p.pointer.Move(world_.ScreenToWorld(e.pixel)); break;
      case Kind::PointerUp: p.pointer.Up(world_.ScreenToWorld(e.pixel)); break;
      case Kind::PointerCancel: p.pointer.Cancel(); break;
      case Kind::Key:
        if (e.key > 0 && e.key < 128 && !e.repeat && !engine::InputField::Focused()) world_.PressKey(e.key);
        if (!e.repeat || e.key == SDLK_BACKSPACE) p.keys->Press(e.key);
        break;
      case Kind::Text:
        if (auto* field = engine::InputField::Focused()) field->Insert(e.text);
        break;
      case Kind::Resized: {
        int outW = 0, outH = 0;
        p.window.OutputSize(outW, outH);
        world_.SetScreenSize(outW, outH);
        p.renderer->Invalidate();
        break;
      }
      case Kind::Exposed: p.renderer->Invalidate(); break;
      case Kind::Hover: break;
    }
  }
  if (!running || world_.QuitRequested()) return false;
  p.window.SetTextInput(engine::InputField::Focused() != nullptr);
  const double start = Now();
  const std::string sceneBefore = world_.SceneName();
  world_.Step(p.pacer->StepTime(start));
  p.pacer->Stepped(start);
  if (auto* log = summit::DebugLogView::TryInstance()) log->Refresh();
  p.measure.Scene(world_);
  p.renderer->PresentChanges(world_);
  const double spent = Now() - start;
  p.measure.Frame(world_, *p.renderer, spent, sceneBefore != world_.SceneName());
  p.measure.Settled(world_);
  // Pictures for the table are made ahead in what is left of a frame.
  if (!p.ahead.empty() && spent < kFrameInterval * 0.5) {
    const size_t left = p.renderer->Prewarm(p.ahead, kFrameInterval * 0.5 - spent);
    if (left == 0) {
      p.ahead.clear();
      malloc_trim(0);  // the painting buffers are gone; give their pages back
    }
  }
  if (sceneBefore != world_.SceneName()) malloc_trim(0);  // the old scene's nodes are gone too
  return true;
}

int RunWindow(engine::World& world, const Options& options) {
  GameWindow game(world);
  const int width = options.screenWidth > 0 ? options.screenWidth : kDefaultWidth;
  const int height = options.screenHeight > 0 ? options.screenHeight : kDefaultHeight;
  if (!game.Open(width, height)) return RunWithoutDisplay(world);
  while (game.RunOnce()) {
  }
  return 0;
}

}  // namespace app
