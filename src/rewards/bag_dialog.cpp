/*
 * Fills the bag screen with a grid of cells, each showing a booster's picture and the units held.
 * Showing the dialog rebuilds the grid from the player's pack and hiding it destroys the cells, so
 * `bags` lists just the cells that exist. BagKinds settles the order first, and a kind's place in
 * that list is its place in the grid.
 */
#include "rewards/bag_dialog.h"

#include <algorithm>

#include "config/appear_node_config.h"
#include "rewards/item_grid.h"

namespace summit {

BagItem::BagItem() : engine::Node("BagItem") {
  auto* frame = engine::AddImage(*this, "frame", {160, 190}, engine::Color::Rgb(0x173049), "ui/panel");
  frame->sprite->cornerRadius = 24;
  imgIcon = engine::AddImage(*frame, "imgIcon", {118, 118}, engine::Color::White());
  imgIcon->SetLocalPosition({0, 22, 0});
  txtValue = engine::AddText(*frame, "txtValue", "0", 36, {150, 46}, engine::Color::Rgb(0xffd45c));
  txtValue->label->bold = true;
  txtValue->SetLocalPosition({0, -64, 0});
}

void BagItem::ParseBag(const BoosterCommodity& booster) {
  type = booster.boosterType;
  imgIcon->sprite->image = AppearNodeConfig::Get().GetBoosterSprite(type).value_or("");
  engine::SetText(txtValue, std::to_string(booster.GetTotal()));
}

BagDialog::BagDialog() : BaseDialog("BagDialog", {1200, 800}) {
  AddTitle("Bag");
  panelBag = panel->AddNew<engine::Node>("panelBag");
  panelBag->SetLocalPosition({0, -50, 0});
  AddCloseButton();
}

std::vector<BoosterType> BagDialog::BagKinds(const PackData& pack) {
  std::vector<BoosterType> kinds = AppearNodeConfig::Get().GetAllPackBoosters();
  for (const BoosterCommodity& held : pack.commoditys) {
    const bool listed = std::find(kinds.begin(), kinds.end(), held.boosterType) != kinds.end();
    // An offered kind that the catalogue does not list is left out, even when units of it are
    // held.
    if (!listed && !IsOfferedBooster(held.boosterType) && held.GetTotal() > 0) kinds.push_back(held.boosterType);
  }
  // The sort is stable, so equal holdings keep the catalogue's order, with the added kinds behind:
  // 2, 5, 2 becomes 5, 2, 2 with the first 2 still ahead.
  std::stable_sort(kinds.begin(), kinds.end(), [&pack](BoosterType a, BoosterType b) { return pack.Held(a) > pack.Held(b); });
  return kinds;
}

void BagDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  ShowBag();
}

void BagDialog::ShowBag() {
  for (BagItem* item : bags) item->Destroy();
  bags.clear();
  const PackData* pack = PackData::Get();
  if (!pack) return;
  const std::vector<BoosterType> kinds = BagKinds(*pack);
  const ItemGrid grid{static_cast<int>(kinds.size()), 6, 3, {180, 210}};
  for (BoosterType type : kinds) {
    const BoosterCommodity* held = pack->FindCommodity(type);
    auto* item = panelBag->AddNew<BagItem>();
    // The cell joins `bags` only at the end of the pass, so the size here is its own index, from
    // 0.
    item->SetLocalPosition(grid.Place(static_cast<int>(bags.size())));
    item->SetLocalScale(grid.Scale());
    item->ParseBag(held ? *held : BoosterCommodity(type));
    bags.push_back(item);
  }
}

void BagDialog::OnHide() {
  for (BagItem* item : bags) item->Destroy();
  bags.clear();
  BaseDialog::OnHide();
}

}  // namespace summit
