/*
 * Builds the settings as a scrolling list of rows and passes the clicks and slider changes on to
 * the managers and dialogs that handle them. The constructor makes the rows once, from top to
 * bottom, since every AddRow moves the shared rowsHeight_ down. OnShow refreshes what may have
 * changed since the last opening, such as the volumes, and listens for the sign-in until OnHide or
 * OnDestroy stops it. Leaving a level goes through a question, while outside a level the quit
 * button ends the game at once.
 */
#include "rewards/setting_dialog.h"

#include <algorithm>

#include "board/desk.h"
#include "config/addresses.h"
#include "data/user_profile.h"
#include "engine/world.h"
#include "rewards/help_dialogs.h"
#include "rewards/rate_dialog.h"
#include "services/facebook_manager.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"
#include "shell/settings_rows.h"
#include "shell/sound_manager.h"

namespace summit {

using engine::Color;

namespace {
constexpr engine::Vec2 kPanel{1180, 900};
constexpr engine::Vec2 kList{1080, 690};
// Three buttons take 3 * 330 + 2 * 30 = 1050 of the list's 1080 units, so a fourth in the same row
// would not fit.
constexpr float kRowGap = 20, kButtonWidth = 330, kButtonHeight = 104;
const Color kSoftText = Color::Rgb(0xb9d3ee);

bool InLevel() {
  auto* gm = GameManager::Instance();
  return gm && gm->GetCurrentScene() == SceneName::DADIDIRUD;
}

bool HasDialog(const char* path) {
  auto* world = engine::World::Current();
  return world && world->GetResources().HasTemplate(path);
}
}  // namespace

SettingDialog::SettingDialog() : BaseDialog("SettingDialog", kPanel) {
  AddTitle("SETTINGS");
  AddCloseButton();
  scroll = panel->AddNew<engine::ScrollView>("scroll", kList);
  scroll->horizontal = false;
  scroll->SetLocalPosition({0, -45, 0});
  sliderMusic = AddSliderRow("rowMusic", "ui/icon_music", "Music", [this](float v) { ChangeVolumeMusic(v); });
  sliderSound = AddSliderRow("rowSound", "ui/icon_sound", "Sound", [this](float v) { ChangeVolumeSound(v); });
  AddButtonRow("rowHelp", {{"btHelp", "help", "Help", [this] { ClickHelp(); }},
                           {"btSupport", "support", "Support", [this] { ClickSupport(); }},
                           {"btPolicy", "policy", "Privacy", [this] { ClickPolicy(); }}});
  const auto profile = AddButtonRow("rowProfile", {{"btFacebook", "login", "Sign in", [this] { ClickFacebook(); }},
                                                   {"btRate", "rate", "Rate us", [this] { OnClickRate(); }},
                                                   {"btAchievement", "achievements", "Trophies", [this] { OnClickAchievement(); }}});
  // The indexes follow the order of the list above: a button inserted or moved there changes them.
  btFacebook = profile[0];
  txtFacebook = btFacebook->FindChild("Caption");
  btAchievement = profile[2];
  btQuit = AddButtonRow("rowQuit", {{"btQuit", "quit", "Quit", [this] { ClickQuit(); }}})[0];
  btQuit->sprite->color = Color::Rgb(0xb5483b);
  // The player's own settings below, where the list scrolls to them.
  AddPlayerSettingsRows([this](const std::string& name, float height) { return AddRow(name, height); }, kList.x - 60, false);
}

engine::Node* SettingDialog::AddRow(const std::string& name, float height) {
  auto* row = scroll->content->AddNew<engine::Node>(name);
  // rowsHeight_ is the top of the next row, measured downwards, so the two slider rows of 120
  // centre at y = -60 and -200 and the first button row of 104 at -332.
  row->SetLocalPosition({kList.x / 2, -(rowsHeight_ + height / 2), 0});
  rowsHeight_ += height + kRowGap;
  // The gap after the last row is not counted, and the content is at least as high as the list.
  // The five rows the constructor makes itself come to 632 units, under 690; only rows added after
  // them can make the list scroll.
  scroll->contentSize = {kList.x, std::max(kList.y, rowsHeight_ - kRowGap)};
  return row;
}

engine::Slider* SettingDialog::AddSliderRow(const std::string& name, const std::string& icon, const std::string& caption,
                                            std::function<void(float)> onChange) {
  engine::Node* row = AddRow(name, 120);
  engine::AddImage(*row, "icon", {72, 72}, Color::White(), icon)->SetLocalPosition({-470, 0, 0});
  auto* text = engine::AddText(*row, "txtCaption", caption, 40, {200, 60}, Color::White(), engine::TextAlign::Left);
  text->label->bold = true;
  text->SetLocalPosition({-310, 0, 0});
  auto* slider = row->AddNew<engine::Slider>("slider", engine::Vec2{560, 26});
  slider->SetLocalPosition({170, 0, 0});
  slider->onValueChanged = std::move(onChange);
  slider->onRelease = [](float) { SoundManager::Instance()->PlaySound(Sounds::kClick); };
  return slider;
}

std::vector<engine::Button*> SettingDialog::AddButtonRow(const std::string& name, std::vector<RowButton> buttons) {
  engine::Node* row = AddRow(name, kButtonHeight);
  std::vector<engine::Button*> made;
  for (RowButton& wanted : buttons) {
    auto* button = row->AddNew<engine::Button>(wanted.name, wanted.command, engine::Vec2{kButtonWidth, kButtonHeight});
    button->SetCaption(wanted.caption);
    if (wanted.action) button->AddListener(std::move(wanted.action));
    made.push_back(button);
  }
  PlaceButtons(*row);
  return made;
}

// Call this after a button of the row is shown or hidden, as hidden ones take no space. Three
// shown buttons stand at x = -360, 0 and 360, two at -180 and 180.
void SettingDialog::PlaceButtons(engine::Node& row) {
  std::vector<engine::Node*> shown;
  for (auto& child : row.Children()) {
    if (child->ActiveSelf() && dynamic_cast<engine::Button*>(child.get())) shown.push_back(child.get());
  }
  const float middle = static_cast<float>(shown.size() - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    shown[i]->SetLocalPosition({(static_cast<float>(i) - middle) * (kButtonWidth + 30), 0, 0});
  }
}

void SettingDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  scroll->SetPosition({0, 0});
  auto* sound = SoundManager::Instance();
  sliderMusic->SetValue(sound->volumeMusic);
  sliderSound->SetValue(sound->volumeSound);
  // The trophies button needs its dialog's template and is hidden without it. The row is placed
  // after that, so that the two other buttons close the gap.
  btAchievement->SetActive(HasDialog(kAchievement));
  PlaceButtons(*btAchievement->Parent());
  btQuit->SetCaption(InLevel() ? "Quit level" : "Quit game");
  FacebookManager::Instance()->AddCallbackLogin(this, [this](bool isLogin) { UpdateFacebook(isLogin); });
}

void SettingDialog::OnHide() {
  FacebookManager::Instance()->RemoveCallbackLogin(this);
  BaseDialog::OnHide();
}

void SettingDialog::OnDestroy() {
  // Covers a dialog destroyed without being hidden first: the callback holds this dialog's pointer
  // and must not outlive it. TryInstance may give null, hence the check.
  if (auto* facebook = FacebookManager::TryInstance()) facebook->RemoveCallbackLogin(this);
}

void SettingDialog::UpdateFacebook(bool isLogin) {
  btFacebook->command = isLogin ? "logout" : "login";
  engine::SetText(txtFacebook, isLogin ? "Sign out" : "Sign in");
}

void SettingDialog::OnClickAchievement() {
  auto* gm = GameManager::Instance();
  gm->OnHideDialog(this);
  gm->OnShowDialog(kAchievement);
}

void SettingDialog::ChangeVolumeMusic(float value) { SoundManager::Instance()->OnChangeVolumeMusic(value); }
void SettingDialog::ChangeVolumeSound(float value) { SoundManager::Instance()->OnChangeVolumeSound(value); }

void SettingDialog::ClickQuit() {
  auto* gm = GameManager::Instance();
  if (!InLevel()) {
    GetWorld()->Quit();
    return;
  }
  // The settings close without waiting for the answer; the question's callback captures nothing
  // from this dialog, so it can still run afterwards.
  AskToQuitLevel();
  gm->OnHideDialog(this);
}

void SettingDialog::AskToQuitLevel() {
  GameManager::Instance()->ShowMessageBox(kQuitTitle, kQuitQuestion, MESSAGETYPE::YES_NO, [] {
    // The desk is looked up when the answer comes, not when the question is put, because the level
    // may have ended in between; a finished level is not given up.
    GameDesk* desk = GameDesk::TryInstance();
    if (desk && desk->IsPlaying && !desk->IsGameOver) desk->GiveUp();
  });
}

void SettingDialog::ClickHelp() { GameManager::Instance()->OnShowDialog(HelpDialog::kPath); }
void SettingDialog::ClickPolicy() { OpenAddress(Addresses::Get().privacyPolicy); }
void SettingDialog::ClickSupport() { GameManager::Instance()->OnShowDialog(SupportDialog::kPath); }
void SettingDialog::OnClickRate() { GameManager::Instance()->OnShowDialog(RateDialog::kPath); }

void SettingDialog::ClickFacebook() {
  auto* facebook = FacebookManager::Instance();
  // Signing in starts at once, signing out asks first. The button's caption is not changed here
  // but in UpdateFacebook, the callback that OnShow registers.
  if (!facebook->IsLogin()) {
    facebook->LoginFacebook();
    return;
  }
  GameManager::Instance()->ShowMessageBox("Sign out", "Do you want to sign out of your profile?", MESSAGETYPE::YES_NO, [] {
    FacebookManager::Instance()->Logout();
    UserProfile::Instance()->UpdateChangeAvatar();
  });
}

}  // namespace summit
