/*
 * Gathers the ways to get coins outside the levels: collecting the free coins, watching a video,
 * opening the two mini games and signing in. The free coin panel polls the user's data once a
 * second and rewrites its labels, while the sign-in button is driven by a login callback held from
 * OnShow to OnHide. Video coins are paid only after the reward dialog that announces them.
 */
#include "rewards/bonus_dialog.h"

#include "board/effects.h"
#include "data/dadidirud_data.h"
#include "rewards/lucky_wheel.h"
#include "rewards/mini_games.h"
#include "rewards/reward_dialog.h"
#include "rewards/slot_game.h"
#include "services/ad_manager.h"
#include "services/facebook_manager.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"

namespace summit {

using engine::Color;

namespace {
constexpr engine::Vec2 kPanel{1320, 820};
const Color kSoftText = Color::Rgb(0xb9d3ee), kGold = Color::Rgb(0xffd45c);

UserData& User() { return DadidirudData::Instance()->GetUser(); }

// A large square button of the dialog: a picture above its caption.
engine::Button* AddChoice(BaseDialog& dialog, const char* name, const char* command, const std::string& caption,
                          const char* picture, engine::Vec2 at) {
  // The button's own caption stays empty. The visible text is the child "txtName", and
  // UpdateFacebook finds it by that name, so the two must stay in step.
  auto* button = dialog.AddButton(name, command, "", at, {270, 270});
  button->sprite->color = Color::Rgb(0x24507a);
  engine::AddImage(*button, "imgChoice", {150, 150}, Color::White(), picture)->SetLocalPosition({0, 35, 0});
  auto* text = engine::AddText(*button, "txtName", caption, 34, {250, 80});
  text->label->bold = true;
  text->SetLocalPosition({0, -85, 0});
  return button;
}
}  // namespace

BonusFreeCoin::BonusFreeCoin() : engine::Node("BonusFreeCoin") {
  auto* bg = engine::AddImage(*this, "bg", {480, 580}, Color::Rgb(0x173049), "ui/panel");
  bg->sprite->cornerRadius = 30;
  auto* caption = engine::AddText(*this, "txtCaption", "FREE COINS", 42, {440, 60});
  caption->label->bold = true;
  caption->SetLocalPosition({0, 225, 0});
  auto* hint = engine::AddText(*this, "txtHint", "More every minute", 32, {440, 44}, kSoftText);
  hint->SetLocalPosition({0, 175, 0});
  panelCoin = engine::AddImage(*this, "imgCoin", {140, 140}, Color::White(), "ui/coin");
  panelCoin->SetLocalPosition({0, 60, 0});
  txtAmount = engine::AddText(*this, "txtAmount", "", 64, {440, 80}, kGold);
  txtAmount->label->bold = true;
  txtAmount->label->outline = 2;
  txtAmount->SetLocalPosition({0, -55, 0});
  txtLimit = engine::AddText(*this, "txtLimit", "", 32, {440, 44}, kSoftText);
  txtLimit->SetLocalPosition({0, -115, 0});
  btCollect = AddNew<engine::Button>("btCollect", "collect-coins", engine::Vec2{320, 104});
  btCollect->sprite->color = Color::Rgb(0x3fa34d);
  btCollect->SetLocalPosition({0, -205, 0});
  btCollect->SetCaption("Collect");
  // Kept so that the refresh can write the remaining time on the button itself.
  txtCollect = btCollect->FindChild("Caption");
  btCollect->AddListener([this] { ClickCollect(); });
  EnableUpdate();
}

// Refreshes at once, so the panel does not show old amounts for its first second.
void BonusFreeCoin::OnEnable() {
  sinceUpdate_ = 0;
  UpdateFreeCoinLabel();
}

void BonusFreeCoin::Update(float dt) {
  sinceUpdate_ += dt;
  if (sinceUpdate_ < 1) return;
  // Starts again from zero and drops the remainder: frames of 0.4 s refresh at 1.2 s, and a long
  // frame of 3 s still refreshes once.
  sinceUpdate_ = 0;
  UpdateFreeCoinLabel();
}

void BonusFreeCoin::UpdateFreeCoinLabel() {
  UserData& user = User();
  engine::SetText(txtAmount, Utils::FormatMoneyDot(user.GetCoinBack(), ","));
  engine::SetText(txtLimit, "Max  " + std::to_string(user.CoinsLimit()));
  const bool collect = user.IsCollect();
  SetButtonsInteractable(std::span(&btCollect, 1), collect);
  // The caption doubles as a countdown: while nothing can be collected it shows the time left.
  engine::SetText(txtCollect, collect ? "Collect" : user.GetTimeLeft());
}

void BonusFreeCoin::ClickCollect() {
  // The button's state can be up to a second old, so the user's data is asked again before
  // anything is paid.
  if (!User().IsCollect()) return;
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_ui_dailybonus_total");
  User().CollectCoins();
  // Blocks a second press straight away. The amount and the caption are left to the next refresh.
  SetButtonsInteractable(std::span(&btCollect, 1), false);
  TheEffects().CreateCoinBurst(panelCoin->WorldPosition(), engine::SortingLayer::UI);
}

BonusDialog::BonusDialog() : BaseDialog("BonusDialog", kPanel) {
  AddTitle("BONUS");
  AddCloseButton();
  freeCoin = panel->AddNew<BonusFreeCoin>();
  freeCoin->SetLocalPosition({-370, -50, 0});
  // Two by two beside the free coins, level with them.
  constexpr float kLeft = 150, kRight = 450, kTop = 95, kBottom = -195;
  // The caption's 1000 is written out by hand, so it has to change together with kVideoCoins.
  AddChoice(*this, "btVideo", "video", "Bonus break\n+1000", "ui/icon_video", {kLeft, kTop})->AddListener([this] { ClickWatchVideo(); });
  AddChoice(*this, "btWheel", "wheel", "Lucky Wheel", "Games/MiniGame/Wheel/icon", {kRight, kTop})->AddListener([this] { ClickWheel(); });
  AddChoice(*this, "btSlots", "slots", "Slot Machine", "Games/MiniGame/Slot/icon", {kLeft, kBottom})
      ->AddListener([this] { ClickSlotGame(); });
  btFacebook = AddChoice(*this, "btFacebook", "login", "Sign in", "ui/icon_person", {kRight, kBottom});
  btFacebook->AddListener([this] { ClickFacebook(); });
}

void BonusDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  // The callback captures this dialog and is registered under its address, which is the key that
  // OnHide and OnDestroy use to remove it.
  FacebookManager::Instance()->AddCallbackLogin(this, [this](bool isLogin) { UpdateFacebook(isLogin); });
}

void BonusDialog::UpdateFacebook(bool isLogin) {
  SetButtonsInteractable(std::span(&btFacebook, 1), !isLogin);
  engine::SetText(btFacebook->FindChild("txtName"), isLogin ? "Signed in" : "Sign in");
}

void BonusDialog::OnHide() {
  FacebookManager::Instance()->RemoveCallbackLogin(this);
  BaseDialog::OnHide();
}

void BonusDialog::OnDestroy() {
  // Covers a dialog destroyed without being hidden, which would leave a callback to a dead object.
  // TryInstance is used because the manager may no longer exist by then.
  if (auto* facebook = FacebookManager::TryInstance()) facebook->RemoveCallbackLogin(this);
}

void BonusDialog::ClickWatchVideo() {
  // A video that did not succeed returns before the reward dialog and pays nothing. Neither
  // callback captures the dialog, so the payment itself uses none of its members.
  AdManager::Instance()->ShowRewardVideo(*this, [](bool success) {
    if (!success) return;
    // Paid when the player has seen what it is.
    ShowRewards({WheelData(BoosterType::Coins, kVideoCoins)}, "THANK YOU", "OK", [] {
      DadidirudData::Instance()->AddMoney(kVideoCoins);
      CoinBurstBelow();
    });
  });
}

void BonusDialog::ClickSlotGame() { GameManager::Instance()->OnShowDialog(SlotGame::kPath); }
void BonusDialog::ClickWheel() { GameManager::Instance()->OnShowDialog(WheelLuckyGame::kPath); }
// Only starts the login; the button's text and state change when the callback reports the result.
void BonusDialog::ClickFacebook() { FacebookManager::Instance()->LoginFacebook(); }

}  // namespace summit
