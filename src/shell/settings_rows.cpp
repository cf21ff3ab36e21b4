/*
 * Builds the rows of a settings dialog and ties each button to the live settings. A press calls a
 * setter on PlayerSettings and doesn't touch the button's look; the change comes back through the
 * listener that Follow registered, which redraws the caption or colour. That one path keeps the
 * buttons right when the change is made elsewhere. The row for statistics only opens a dialog and
 * follows nothing.
 */
#include "shell/settings_rows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui.h"
#include "shell/game_manager.h"
#include "shell/player_settings.h"
#include "shell/sound_manager.h"

namespace summit {

namespace {
constexpr float kRowHeight = 96, kButtonWidth = 190, kButtonHeight = 80, kGap = 16;
const engine::Color kChosen = engine::Color::Rgb(0x3fa34d);
const engine::Color kPlain = engine::Color::Rgb(0x4a5d73);

// A row's caption on the left and its buttons from the right edge inwards; returns the buttons
// left to right.
std::vector<engine::Button*> AddRow(const AddSettingsRow& addRow, float width, const std::string& name, const std::string& caption,
                                    const std::vector<std::pair<std::string, std::string>>& buttons) {
  engine::Node* row = addRow(name, kRowHeight);
  // The text box is half the row wide and is centred a quarter of the width left of the middle, so
  // it covers just the left half.
  auto* text = engine::AddText(*row, "txtCaption", caption, 38, {width / 2, 60}, engine::Color::White(), engine::TextAlign::Left);
  text->label->bold = true;
  text->SetLocalPosition({-width / 4, 0, 0});
  std::vector<engine::Button*> made;
  const float count = static_cast<float>(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* button = row->AddNew<engine::Button>("bt" + buttons[i].first, buttons[i].first, engine::Vec2{kButtonWidth, kButtonHeight});
    // Counts slots of button plus gap back from the right edge. With a width of 1000 and three
    // buttons the slots are 206 wide, and the centres fall at -15, 191 and 397; the last button
    // ends at 492, half a gap inside the edge.
    const float x = width / 2 - (count - static_cast<float>(i) - 0.5f) * (kButtonWidth + kGap);
    button->SetLocalPosition({x, 0, 0});
    button->SetCaption(buttons[i].second);
    if (auto* label = button->FindChild("Caption")) label->label->fontSize = 34;
    made.push_back(button);
  }
  return made;
}

// Keeps `refresh` in step with the settings for as long as `row` lives, starting now.
void Follow(engine::Button& button, std::function<void()> refresh) {
  // Has to run before the next line, which moves `refresh` away.
  refresh();
  // The button is the listener's owner, so once its node is gone the next change drops the
  // callback before calling it. This is why `refresh` may capture a raw button pointer.
  PlayerSettings::Instance()->AddListener(button, std::move(refresh));
}

void AddSwitchRow(const AddSettingsRow& addRow, float width, const std::string& command, const std::string& caption,
                  bool (*isOn)(), void (PlayerSettings::*set)(bool)) {
  // The "Off" caption is only a start value: Follow below sets the real one before this function
  // returns.
  engine::Button* button = AddRow(addRow, width, "row" + command, caption, {{command, "Off"}})[0];
  // Reads the state at the time of the press, so the button flips the current value even if it was
  // changed elsewhere since the row was built.
  button->AddListener([isOn, set] { (PlayerSettings::Instance()->*set)(!isOn()); });
  Follow(*button, [button, isOn] {
    button->SetCaption(isOn() ? "On" : "Off");
    button->sprite->color = isOn() ? kChosen : kPlain;
  });
}

void AddVolumeRow(const AddSettingsRow& addRow, float width, const std::string& name, const std::string& caption) {
  const auto buttons = AddRow(addRow, width, "row" + name, caption, {{name + "-down", "-"}, {name + "-shown", ""}, {name + "-up", "+"}});
  auto volume = [name] {
    const SoundManager* sound = SoundManager::Instance();
    return name == "sound" ? sound->volumeSound : sound->volumeMusic;
  };
  engine::Button* shown = buttons[1];
  // The middle button only displays the percentage, so it takes no presses.
  shown->interactable = false;
  shown->sprite->color = engine::Color::Rgb(0x173049);
  for (auto [button, step] : {std::pair{buttons[0], -1}, {buttons[2], 1}}) {
    button->AddListener([name, volume, step = step] {
      // Works in whole tenths, so repeated presses don't build up float error and an uneven volume
      // returns to the grid. From 0.5 a press on "+" gives 6 tenths, so 0.6; from 0.25 it gives
      // 3.5, rounded to 4, so 0.4. The clamp holds 0 and 1 as the ends.
      const float next = std::clamp(std::round(volume() * 10 + static_cast<float>(step)) / 10, 0.0f, 1.0f);
      // Goes through Set rather than straight to the sound manager, because Set also tells the
      // settings listeners, and one of them redraws the percentage.
      PlayerSettings::Instance()->Set(name, std::to_string(next));
    });
  }
  // Rounds instead of truncating, so a volume that float holds slightly too low doesn't show one
  // percent less.
  Follow(*shown, [shown, volume] { shown->SetCaption(std::to_string(static_cast<int>(std::lround(volume() * 100))) + "%"); });
}
}  // namespace

// `addRow` is used only during this call; none of the button callbacks keep it.
void AddPlayerSettingsRows(const AddSettingsRow& addRow, float width, bool volumes) {
  const auto speeds = AddRow(addRow, width, "rowSpeed", "Animation speed",
                             {{"speed-normal", "Normal"}, {"speed-fast", "Fast"}, {"speed-fastest", "Fastest"}});
  for (size_t i = 0; i < speeds.size(); ++i) {
    // The button's position is taken as the enum value, so the captions above must stay in the
    // order of AnimationSpeed.
    const auto speed = static_cast<AnimationSpeed>(i);
    engine::Button* button = speeds[i];
    button->AddListener([speed] { PlayerSettings::Instance()->SetSpeed(speed); });
    // Each speed button follows the settings by itself, so choosing one also clears the mark on
    // the one chosen before.
    Follow(*button, [button, speed] { button->sprite->color = PlayerSettings::Instance()->Speed() == speed ? kChosen : kPlain; });
  }
  AddSwitchRow(addRow, width, "reduce-motion", "Reduce motion", &PlayerSettings::IsReducedMotion, &PlayerSettings::SetReduceMotion);
  AddSwitchRow(addRow, width, "left-handed", "Left-handed", &PlayerSettings::IsLeftHanded, &PlayerSettings::SetLeftHanded);
  // FourColour is a non-static member, so a lambda without captures stands in for the plain
  // function pointer that the row expects.
  AddSwitchRow(addRow, width, "four-colour", "Four-colour deck", [] { return PlayerSettings::Instance()->FourColour(); },
               &PlayerSettings::SetFourColour);
  if (volumes) {
    AddVolumeRow(addRow, width, "sound", "Sound");
    AddVolumeRow(addRow, width, "music", "Music");
  }
  engine::Button* stats = AddRow(addRow, width, "rowStats", "Your statistics", {{"stats", "Open"}})[0];
  stats->AddListener([] { GameManager::Instance()->OnShowDialog(kStatsDialogPath); });
}

}  // namespace summit
