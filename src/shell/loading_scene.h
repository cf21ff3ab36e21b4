#pragma once

#include <functional>

#include "shell/base_scene.h"

namespace summit {

// What the start-up calls into. The online services fill these in as they come; the handover is
// where the save record takes over when the bar is full.
struct StartupHooks {
  std::function<void()> initSocialLogin;
  std::function<void()> initAnalytics;
  std::function<void()> sendAnalyticsLogin;
  std::function<void()> initLeaderboard;
  std::function<void()> handover;
};

// The first scene: initialises the services one frame apart, fills the bar in two seconds and then
// hands over to the save record's loading.
class LoadingScene : public BaseScene {
 public:
  LoadingScene();
  static StartupHooks& Hooks();  // GameManager's

  float loading = 0;
  bool isLoading = true;
  engine::Node* imgLoading = nullptr;
  engine::Node* panelLight = nullptr;

  void OnParseData() override;
  void Update(float dt) override;

 private:
  void Awake() override;
  engine::Routine InitialiseServices();
};

}  // namespace summit
