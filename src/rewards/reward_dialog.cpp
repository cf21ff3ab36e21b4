/*
 * Shows received rewards as a grid of tiles above one button and runs the caller's callbacks when
 * the dialog closes. ShowRewards opens the dialog and hands the rewards to RewardWheelData, which
 * adds a RewardItem for each and lets PlaceLines arrange them. OnShow empties both the tiles and
 * the callbacks, so they must be given after it has run. Destroyed tiles can still be among the
 * panel's children, which is why PlaceLines and Rewards pass over them.
 */
#include "rewards/reward_dialog.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "board/effects.h"
#include "config/appear_node_config.h"
#include "engine/world.h"
#include "rewards/prizes.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
// The size of a grid cell, not of the tile in it: the tile is 20 smaller each way, which leaves a
// gap between neighbours.
constexpr float kItemWidth = 230, kItemHeight = 250;
constexpr int kItemsPerRow = 4;
}  // namespace

RewardItem::RewardItem() : engine::Node("RewardItem") {
  auto* tile = engine::AddImage(*this, "bg", {kItemWidth - 20, kItemHeight - 20}, engine::Color::Rgb(0x173049), "ui/panel");
  tile->sprite->cornerRadius = 30;
  imgIcon = engine::AddImage(*this, "imgIcon", {140, 140}, engine::Color::White());
  imgIcon->SetLocalPosition({0, 25, 0});
  txtValue = engine::AddText(*this, "txtValue", "", 44, {kItemWidth - 30, 60}, engine::Color::Rgb(0xffd45c));
  txtValue->label->bold = true;
  txtValue->label->outline = 2;
  txtValue->SetLocalPosition({0, -85, 0});
}

void RewardItem::ParseWheelReward(const WheelData& data) {
  reward = data;
  imgIcon->sprite->image = PrizeSprite(data.boosterType);
  engine::SetText(txtValue, AppearNodeConfig::GetBoosterByNumber(data.boosterType, data.Rewards));
}

RewardDialog::RewardDialog() : BaseDialog("RewardDialog", {1040, 700}) {
  txtTitle = AddTitle("");
  txtTitle->label->color = engine::Color::Rgb(0xffd45c);
  txtTitle->label->outline = 3;
  panelReward = panel->AddNew<engine::Node>("panelReward");
  panelReward->SetLocalPosition({0, 20, 0});
  btOk = AddButton("btOk", "ok", "OK", {0, -255}, {340, 116});
  btOk->sprite->color = engine::Color::Rgb(0x3fa34d);
  txtOk = btOk->FindChild("Caption");
  btOk->AddListener([this] { OnCloseDialog(); });
}

void RewardDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  // The new count tells a close that is still running its callbacks that the dialog was shown
  // again; clearing closing_ lets this new opening be closed in turn.
  ++openings_;
  closing_ = false;
  callbacks.clear();
  for (auto& line : panelReward->Children()) line->Destroy();
}

void RewardDialog::RewardWheelData(const WheelData& data, const std::string& title, const std::string& btOkText,
                                   std::function<void()> callback) {
  RewardWheelData(std::vector<WheelData>{data}, title, btOkText, std::move(callback));
}

void RewardDialog::RewardWheelData(const std::vector<WheelData>& datas, const std::string& title,
                                   const std::string& btOkText, std::function<void()> callback) {
  // An empty function is left out, since calling one throws. A second call in the same opening
  // adds its callback and lines to the earlier ones but replaces the title and the button's text.
  if (callback) callbacks.push_back(std::move(callback));
  engine::SetText(txtTitle, title);
  btOk->SetCaption(btOkText);
  const auto& resources = GetWorld()->GetResources();
  for (const WheelData& data : datas) {
    auto created = resources.Instantiate(kItemPath);
    auto* item = dynamic_cast<RewardItem*>(created.get());
    if (!item) {
      spdlog::error("REWARD ITEM NOT FOUND: {}", kItemPath);
      // The lines added so far are still placed, and the callback still waits for the close.
      break;
    }
    panelReward->AddChild(std::move(created));
    item->ParseWheelReward(data);
  }
  PlaceLines();
}

void RewardDialog::PlaceLines() {
  std::vector<engine::Node*> lines;
  for (auto& line : panelReward->Children()) {
    if (!line->IsDestroyed()) lines.push_back(line.get());
  }
  const int count = static_cast<int>(lines.size());
  // Rounds up: 5 lines make (5 + 3) / 4 = 2 rows. The minimum of one keeps the division below from
  // a zero when there are no lines.
  const int rows = std::max(1, (count + kItemsPerRow - 1) / kItemsPerRow);
  // More than one row shrinks the lines so that they keep to the panel.
  const float scale = std::min(1.0f, 1.4f / static_cast<float>(rows));
  for (int i = 0; i < count; ++i) {
    const int row = i / kItemsPerRow;
    // Each row is centred by its own length. With 5 lines the first row runs from x = -345 to 345
    // and the fifth line stands alone at x = 0; the rows lie at y = 125 and -125, which the scale
    // of 0.7 brings to 87.5 and -87.5.
    const int inRow = std::min(kItemsPerRow, count - row * kItemsPerRow);
    const float x = (static_cast<float>(i % kItemsPerRow) - static_cast<float>(inRow - 1) / 2) * kItemWidth;
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * kItemHeight;
    lines[static_cast<size_t>(i)]->SetLocalPosition({x * scale, y * scale, 0});
    lines[static_cast<size_t>(i)]->SetLocalScale(scale);
  }
}

std::vector<WheelData> RewardDialog::Rewards() const {
  std::vector<WheelData> out;
  for (auto& line : panelReward->Children()) {
    if (auto* item = dynamic_cast<const RewardItem*>(line.get()); item && !item->IsDestroyed()) out.push_back(item->reward);
  }
  return out;
}

void RewardDialog::OnHide() {
  for (auto& line : panelReward->Children()) line->Destroy();
  BaseDialog::OnHide();
}

void RewardDialog::OnCloseDialog() {
  if (closing_) return;
  closing_ = true;
  const int opening = openings_;
  // Taken before they run, so that a callback that closes or opens the dialog again cannot run
  // them twice.
  std::vector<std::function<void()>> run;
  run.swap(callbacks);
  for (auto& callback : run) callback();
  // A callback that showed the dialog again keeps it open for its own lines.
  if (openings_ == opening) BaseDialog::OnCloseDialog();
}

void CoinBurstBelow() { TheEffects().CreateCoinBurst({0, -3, 0}, engine::SortingLayer::UI); }

RewardDialog* ShowRewards(const std::vector<WheelData>& rewards, const std::string& title, const std::string& btOk,
                          std::function<void()> callback) {
  auto* dialog = GameManager::Instance()->OnShowDialog<RewardDialog>(RewardDialog::kPath);
  // Without a dialog the callback is dropped and does not run, so a caller that waits for it must
  // check for null.
  if (dialog) dialog->RewardWheelData(rewards, title, btOk, std::move(callback));
  return dialog;
}

}  // namespace summit
