/*
 * Drives the real window loop without a screen: SDL events are pushed into the queue, the loop is
 * turned by hand, and the tests look at the world, the dialogs or the number of drawn frames. An
 * event takes effect when a turn of the loop reads it, so the helpers for clicks and keys push
 * first and then run a turn. Results of all turns gather in `running_`, which shows whether the
 * loop still wants to go on.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/bootstrap.h"
#include "app/window.h"
#include "art/art.h"
#include "engine/prefs_store.h"
#include "engine/sdl_renderer.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"

namespace {

using summit::GameManager;

class Dialog : public summit::BaseDialog {
 public:
  Dialog() : BaseDialog("Dialog") { AddCloseButton(); }
};

// A node that remembers the letter keys the world reported during its frames.
class KeyWatcher : public engine::Node {
 public:
  KeyWatcher() : engine::Node("KeyWatcher") { EnableUpdate(); }
  void Update(float) override {
    // Asks for each letter in every frame, so a key reported in two frames would be noted twice,
    // and letters of the same frame are added in alphabetical order.
    for (char c = 'a'; c <= 'z'; ++c) {
      if (GetWorld()->GetKeyDown(c)) seen += c;
    }
  }
  std::string seen;
};

// The real window loop on SDL's dummy video driver, fed with SDL events.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    // The last argument 0 keeps a driver already set in the environment. Both must be set before
    // the window is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    world_.SetPrefs(&prefs_);
    app::Bootstrap(world_);
    GameManager::Instance()->startup.handover = [] {};
    world_.GetResources().RegisterTemplate("Test/Dialog", [] { return std::make_unique<Dialog>(); });
    // A scene in which nothing moves (the map scenes have their marker bobbing).
    world_.RegisterScene("Test/Still", [](engine::World&) {
      auto scene = std::make_unique<summit::BaseScene>("Still");
      engine::AddImage(*scene->canvas, "background", {1920, 1080}, engine::Color::Rgb(0x1f6f8b), "bg/map");
      return scene;
    });
    world_.LoadSceneNow("Test/Still");
    // The outcome is stored because gtest's ASSERT macros cannot be used in a constructor; each
    // test asserts it first.
    opened_ = window_.Open(640, 360);
    Run(3);
  }
  // The four-colour setting belongs to the art code and outlives the fixture, so it is put back
  // for the next test.
  ~WindowTest() override { art::SetFourColourDeck(false); }
  void Run(int turns) {
    // RunOnce stands on the left so that it is called even after the loop has ended. Once
    // `running_` is false it stays false.
    for (int i = 0; i < turns; ++i) running_ = window_.RunOnce(0) && running_;
  }
  void Push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
  }
  // Turns a world position into window pixels, then sends press and release in separate turns, so
  // the world sees the button held for a frame.
  void Click(engine::Vec3 at) {
    const engine::Vec2 px = world_.WorldToScreen(at);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    Push(e);
    Run(1);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
    Run(1);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
    Run(1);
  }

  // The order matters: the world keeps the address of the preferences and the window is built on
  // the world. Members are destroyed in reverse, so the window goes first and the preferences
  // last.
  engine::PrefsStore prefs_;
  engine::World world_{{SUMMIT_FIXTURES}};
  app::GameWindow window_{world_};
  bool opened_ = false;
  bool running_ = true;
};

TEST_F(WindowTest, AClickPressesTheButtonUnderIt) {
  ASSERT_TRUE(opened_);
  auto* canvas = GameManager::Instance()->GetBaseScene()->canvas;
  auto* button = canvas->AddNew<engine::Button>("test", "test", engine::Vec2{300, 120});
  button->SetLocalPosition({-500, -300, 0});
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Run(1);
  Click(button->WorldPosition());
  EXPECT_EQ(clicks, 1);
  Click(button->WorldPosition() + engine::Vec3{3, 0, 0});  // beside it
  EXPECT_EQ(clicks, 1);
}

// Three presses of the same key meet three situations: a question, a notice, and a dialog alone.
// The message box comes before the dialog, which must still be open after the first press.
TEST_F(WindowTest, EscapeAnswersTheMessageBoxThenClosesTheFrontDialog) {
  ASSERT_TRUE(opened_);
  auto* gm = GameManager::Instance();
  gm->OnShowDialog("Test/Dialog");
  bool yes = false, ok = false;
  gm->ShowMessageBox("Quit the level", "Are you sure you want to quit level?", summit::MESSAGETYPE::YES_NO, [&] { yes = true; });
  Run(1);
  Key(SDLK_ESCAPE);
  EXPECT_EQ(gm->ShownMessageBox(), nullptr);
  EXPECT_FALSE(yes) << "a question is answered no";
  EXPECT_NE(gm->FrontDialog(), nullptr);
  gm->ShowMessageBox("LOCKED", summit::MESSAGETYPE::OK, [&] { ok = true; });
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(ok) << "a notice is acknowledged";
  Key(SDLK_ESCAPE);
  EXPECT_EQ(gm->FrontDialog(), nullptr);
  EXPECT_TRUE(running_);
}

TEST_F(WindowTest, LettersReachTheWorldAndTheFourColourKeyIsKept) {
  ASSERT_TRUE(opened_);
  auto* watcher = world_.SceneRoot()->AddNew<KeyWatcher>();
  Run(1);
  Key(SDLK_q);
  EXPECT_EQ(watcher->seen, "q");
  EXPECT_FALSE(art::FourColourDeck());
  Key(SDLK_c);
  EXPECT_TRUE(art::FourColourDeck());
  // The switch must also be written to the preferences, not just change the deck in memory.
  EXPECT_EQ(prefs_.Get("summit.fourColourDeck").value_or(""), "1");
}

TEST_F(WindowTest, AStillSceneIsNotDrawnAgainAndQuittingEndsTheLoop) {
  ASSERT_TRUE(opened_);
  // Twenty turns let the opening redraws run out before the frames are counted.
  Run(20);
  const uint64_t frames = window_.Renderer().Frames();
  Run(10);
  EXPECT_EQ(window_.Renderer().Frames(), frames) << "nothing moved, nothing drawn";
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Run(1);
  EXPECT_FALSE(running_);
}

}  // namespace
