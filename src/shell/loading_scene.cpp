/*
 * Builds the start-up scene with its progress bar and runs the start-up in two stages. OnParseData
 * starts a routine that calls the service hooks one frame apart; at its end it clears isLoading,
 * which lets Update fill the bar. So isLoading is true both before and after the filling, and
 * false while the bar fills. When the bar is full, Update calls the handover hook.
 */
#include "shell/loading_scene.h"

#include <algorithm>

#include "engine/world.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
constexpr float kBarWidth = 550;
constexpr float kFillPerSecond = 50;

// A hook that was not filled in is an empty std::function, and calling that would throw, so it is
// skipped.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}
}  // namespace

LoadingScene::LoadingScene() : BaseScene("LoadingScene") {
  auto* bg = engine::AddImage(*canvas, "background", {1920, 1080}, engine::Color::White(), "bg/loading");
  bg->SetLocalPosition({0, 0, 0});
  auto* title = engine::AddText(*canvas, "txtTitle", "Summit Solitaire", 120, {1600, 200});
  title->label->bold = true;
  title->label->outline = 1;
  title->label->color = engine::Color::Rgb(0xfff6e0);
  title->SetLocalPosition({0, 360, 0});
  // The bar runs from x = 0 to x = 550 of its own node, drawn at twice that size.
  auto* bar = canvas->AddNew<engine::Node>("bar");
  // At scale 2 the 550 units become 1100 canvas units, so starting at x = -550 centres the bar.
  bar->SetLocalPosition({-kBarWidth, -260, 0});
  bar->SetLocalScale(2);
  auto* frame = engine::AddImage(*bar, "barFrame", {kBarWidth + 12, 32}, engine::Color::Rgb(0x15173a, 0.9f), "ui/bar_frame");
  frame->sprite->cornerRadius = 16;
  frame->SetLocalPosition({kBarWidth / 2, 0, 0});
  imgLoading = engine::AddImage(*bar, "imgLoading", {kBarWidth, 20}, engine::Color::Rgb(0xf2c14e), "ui/bar_fill");
  imgLoading->sprite->pivot = {0, 0.5f};
  imgLoading->sprite->fillAmount = 0;
  imgLoading->sprite->cornerRadius = 10;
  panelLight = engine::AddImage(*bar, "panelLight", {30, 28}, engine::Color{1, 1, 1, 0.6f}, "ui/bar_light");
}

StartupHooks& LoadingScene::Hooks() { return GameManager::Instance()->startup; }

void LoadingScene::Awake() {
  BaseScene::Awake();
  EnableUpdate();
  GetWorld()->AddActivity(this, [this] { return !isLoading; });
}

void LoadingScene::OnParseData() { GetWorld()->StartRoutine(this, InitialiseServices()); }

engine::Routine LoadingScene::InitialiseServices() {
  co_await engine::NextFrame();
  Call(Hooks().initSocialLogin);
  co_await engine::NextFrame();
  Call(Hooks().initAnalytics);
  co_await engine::NextFrame();
  Call(Hooks().sendAnalyticsLogin);
  co_await engine::NextFrame();
  Call(Hooks().initLeaderboard);
  co_await engine::NextFrame();
  loading = 0;
  isLoading = false;
}

void LoadingScene::Update(float dt) {
  if (isLoading) return;
  // Capped at 100, so a long frame can't overfill the bar. At loading = 40 the fill is 0.4 and the
  // light sits at x = 220.
  loading = std::min(100.0f, loading + dt * kFillPerSecond);
  imgLoading->sprite->fillAmount = loading / 100;
  panelLight->SetLocalPosition({loading / 100 * kBarWidth, 0, 0});
  if (loading >= 100) {
    // Set before the handover, so that later updates return at once and the hook is not called
    // again.
    isLoading = true;
    panelLight->SetActive(false);
    Call(Hooks().handover);
  }
}

}  // namespace summit
