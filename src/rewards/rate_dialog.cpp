/*
 * Lays out a question with two buttons, both of which end by hiding the dialog through
 * GameManager; only Rate goes to the user record first.
 */
#include "rewards/rate_dialog.h"

#include "config/addresses.h"
#include "data/user_profile.h"
#include "shell/game_manager.h"

namespace summit {

RateDialog::RateDialog() : BaseDialog("RateDialog", {900, 560}) {
  AddTitle("Enjoying Summit Solitaire?");
  auto* text = engine::AddText(*panel, "txtContent", "Tell us how we are doing:\nrate the game in the store!", 44, {780, 160});
  text->SetLocalPosition({0, 30, 0});
  btLate = AddButton("btLate", "later", "Later", {-190, -180});
  btLate->sprite->color = engine::Color::Rgb(0x8a8f98);
  btLate->AddListener([this] { ClickLate(); });
  btRate = AddButton("btRate", "rate", "Rate", {190, -180});
  btRate->sprite->color = engine::Color::Rgb(0x3fa34d);
  btRate->AddListener([this] { ClickRate(); });
}

void RateDialog::ClickRate() {
  // Without a profile nothing is rated, but the dialog still closes.
  if (auto* profile = UserProfile::Instance()) {
    // Set before the call, because RateGame takes no address as an argument.
    profile->storePage = Addresses::Get().storePage;
    profile->RateGame();
  }
  GameManager::Instance()->OnHideDialog(this);
}

void RateDialog::ClickLate() { GameManager::Instance()->OnHideDialog(this); }

}  // namespace summit
