#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "shell/base_dialog.h"

namespace summit {

// The settings: the music and sound volumes, and the ways to help, support, the privacy policy,
// the sign-in, rating, the trophies and quitting. Its rows stack from the top of a list that
// scrolls once they no longer fit, so that more settings are one AddRow away.
class SettingDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Setting/SettingDialog";
  static constexpr const char* kAchievement = "GUI/Dialogs/Achievement/Achievement";
  SettingDialog();

  // A row of the list, `height` canvas units high; its origin is the row's centre.
  engine::Node* AddRow(const std::string& name, float height);
  // A captioned slider whose changes go to `onChange`.
  engine::Slider* AddSliderRow(const std::string& name, const std::string& icon, const std::string& caption,
                               std::function<void(float)> onChange);
  struct RowButton {
    std::string name, command, caption;
    std::function<void()> action;
  };
  // Up to three buttons side by side; the shown ones stay centred (PlaceButtons after a change).
  std::vector<engine::Button*> AddButtonRow(const std::string& name, std::vector<RowButton> buttons);
  static void PlaceButtons(engine::Node& row);

  void OnShow(std::any data) override;
  void OnHide() override;
  void OnClickAchievement();
  void ChangeVolumeMusic(float value);
  void ChangeVolumeSound(float value);
  void ClickQuit();
  // The question that gives up the level being played, as Quit asks it in a level.
  static void AskToQuitLevel();
  static constexpr const char* kQuitTitle = "Quit the level";
  static constexpr const char* kQuitQuestion = "Are you sure you want to quit level?";
  void ClickHelp();
  void ClickPolicy();
  void ClickSupport();
  void ClickFacebook();
  void UpdateFacebook(bool isLogin);
  void OnClickRate();

  engine::ScrollView* scroll = nullptr;
  engine::Slider* sliderMusic = nullptr;
  engine::Slider* sliderSound = nullptr;
  engine::Button* btFacebook = nullptr;
  engine::Node* txtFacebook = nullptr;
  engine::Button* btAchievement = nullptr;
  engine::Button* btQuit = nullptr;

 protected:
  void OnDestroy() override;

 private:
  float rowsHeight_ = 0;
};

}  // namespace summit
