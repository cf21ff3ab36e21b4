#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs_store.h"
#include "engine/widgets.h"
#include "services/platform_clients.h"
#include "shell/base_dialog.h"

namespace engine {
class World;
}

namespace summit {

// The desktop's stand-in for a rewarded video: a plainly labelled five-second break. Staying to
// the end earns the reward (`rewarded`, then `closed`); leaving early gives only `closed`.
class BonusBreakDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Advert/BonusBreak";
  static constexpr float kSeconds = 5;
  BonusBreakDialog();
  void Watch(AdvertClient::VideoEvents events);
  bool IsRunning() const { return running_; }
  void OnCloseDialog() override;

  engine::Node* txtCount = nullptr;
  engine::Node* imgProgress = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void Finish();
  std::string CountId() const { return "BonusBreak_" + std::to_string(Id()); }
  AdvertClient::VideoEvents events_;
  bool running_ = false;
};

// The desktop's sign-in: the display name of the local profile. Its answer is the name, or none
// when the player leaves without signing in.
class SignInDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/SignIn/SignIn";
  using Answer = std::function<void(std::optional<std::string> name)>;
  SignInDialog();
  void Ask(const std::string& name, Answer answer);
  void ClickSignIn();
  void OnCloseDialog() override;

  engine::InputField* inputName = nullptr;
  engine::Node* txtProblem = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void Reply(std::optional<std::string> name);
  Answer answer_;
};

// The player's best submitted level and the latest submissions, newest first.
class LeaderboardDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Leaderboard/Leaderboard";
  static constexpr size_t kRecent = 6;
  LeaderboardDialog();
  void OnShow(std::any data) override;  // a std::vector<engine::JournalRow> of scores, newest first

  engine::Node* txtBest = nullptr;
  engine::Node* panelRecent = nullptr;
};

// The dialogs the local platform clients show.
void RegisterServiceDialogs(engine::World& world);

}  // namespace summit
