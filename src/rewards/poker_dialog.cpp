/*
 * Shows the catalogue's card backs as a grid of buttons and stores the chosen one. The dialog
 * builds the items when shown, and each asks PokerData whether its back is locked or in use.
 * Tapping an unlocked item first has the dialog untick them all, then ticks that item and saves
 * its id, so one tick remains. Tapping a locked item only opens a message.
 */
#include "rewards/poker_dialog.h"

#include "data/dadidirud_data.h"
#include "rewards/item_grid.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
constexpr float kBackW = 130, kBackH = 192;
const engine::Color kFrame = engine::Color::Rgb(0x173049);

engine::Node* AddTag(engine::Node& parent, const char* name, const char* text, engine::Color color) {
  auto* tag = engine::AddImage(parent, name, {170, 54}, color, "ui/panel");
  tag->sprite->cornerRadius = 27;
  tag->SetLocalPosition({0, -150, 0});
  engine::AddText(*tag, "txtTag", text, 30, {160, 50})->label->bold = true;
  return tag;
}
}  // namespace

// Built without a command, picture or name: OnParseData has to follow before the item is of use.
PokerItem::PokerItem() : engine::Button("PokerItem", {}, {210, 360}) {
  sprite->color = kFrame;
  imgIcon = engine::AddImage(*this, "imgIcon", {kBackW, kBackH}, engine::Color::White());
  imgIcon->SetLocalPosition({0, 45, 0});
  txtName = engine::AddText(*this, "txtName", "", 28, {200, 70}, engine::Color::White());
  txtName->SetLocalPosition({0, -88, 0});
  panelSellect = AddTag(*this, "panelSellect", "Choose", engine::Color::Rgb(0x3b7dd8));
  panelUse = AddTag(*this, "panelUse", "In use", engine::Color::Rgb(0x3fa34d));
  panelCheck = engine::AddImage(*this, "panelCheck", {56, 56}, engine::Color::Rgb(0x3fa34d));
  panelCheck->sprite->cornerRadius = 28;
  panelCheck->SetLocalPosition({80, 160, 0});
  engine::AddImage(*panelCheck, "icon", {40, 40}, engine::Color::White(), "ui/icon_check");
  // Same size and place as imgIcon, so the cover lies exactly over the picture, which shows
  // through its 0.6 alpha.
  panelLock = engine::AddImage(*this, "panelLock", {kBackW, kBackH}, engine::Color{0.02f, 0.05f, 0.1f, 0.6f});
  panelLock->sprite->cornerRadius = 12;
  panelLock->SetLocalPosition({0, 45, 0});
  engine::AddImage(*panelLock, "icon", {72, 72}, engine::Color::White(), "ui/icon_lock");
  AddListener([this] { ClickPoker(); });
}

void PokerItem::OnParseData(const PokerModel& back, std::function<void()> untickAll) {
  model = back;
  callback = std::move(untickAll);
  command = "card-back " + std::to_string(model.id);
  imgIcon->sprite->image = model.icon;
  engine::SetText(txtName, model.name);
  CheckLock();
}

void PokerItem::CheckLock() {
  const PokerData* backs = PokerData::Instance();
  isOn = backs && backs->poker == model.id;
  // Without PokerData no back is in use and each one counts as locked. isLock must be set before
  // ChangeToggle below, which reads it.
  isLock = !backs || backs->IsLock(model.id);
  panelLock->SetActive(isLock);
  ChangeToggle(isOn);
}

void PokerItem::ChangeToggle(bool on) {
  isOn = on;
  panelCheck->SetActive(on);
  panelUse->SetActive(on);
  // "Choose" appears just for a back that is neither in use nor locked; a locked one that is not
  // in use shows no tag at all.
  panelSellect->SetActive(!on && !isLock);
}

void PokerItem::ClickPoker() {
  if (isLock) {
    GameManager::Instance()->ShowMessageBox("LOCKED", "You must complete Islands to unlock " + model.name, MESSAGETYPE::OK);
    return;
  }
  // This unticks every item, this one included, so it has to run before the item ticks itself.
  if (callback) callback();
  ChangeToggle(true);
  auto* data = DadidirudData::Instance();
  data->GetDadidirudLocalData().Poker.poker = model.id;
  data->SaveDadidirud();
}

PokerDialog::PokerDialog() : BaseDialog("PokerDialog", {1100, 920}) {
  AddTitle("Card Backs");
  panelPoker = panel->AddNew<engine::Node>("panelPoker");
  panelPoker->SetLocalPosition({0, -60, 0});
  AddCloseButton();
}

void PokerDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  ParsePoker();
}

void PokerDialog::ParsePoker() {
  for (PokerItem* item : pokers) item->Destroy();
  pokers.clear();
  const auto& models = AppearNodeConfig::Get().PokerModels;
  const ItemGrid grid{static_cast<int>(models.size()), 4, 2, {240, 380}};
  for (const PokerModel& model : models) {
    auto* item = panelPoker->AddNew<PokerItem>();
    // The item is not in pokers yet, so the size is its own index in the grid.
    item->SetLocalPosition(grid.Place(static_cast<int>(pokers.size())));
    item->SetLocalScale(grid.Scale());
    item->OnParseData(model, [this] {
      // Walks the list as it stands at the tap, so items added after this one are unticked too.
      for (PokerItem* other : pokers) other->ChangeToggle(false);
    });
    pokers.push_back(item);
  }
}

// The next OnShow builds the items anew, so locks and the choice are read afresh at each opening.
void PokerDialog::OnHide() {
  BaseDialog::OnHide();
  for (PokerItem* item : pokers) item->Destroy();
  pokers.clear();
}

}  // namespace summit
