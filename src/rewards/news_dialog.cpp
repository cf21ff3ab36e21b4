/*
 * Draws the inbox as a centred column with one item for each NewsConfig entry. A tap goes from the
 * item, by its index, to the entry's callback, which answers through a refresh that parses the
 * changed entry into the same item. A login heard while the dialog is shown parses the items again
 * in place. The items hold only what is drawn; whether a reward can be claimed is decided in
 * NewsConfig.
 */
#include "rewards/news_dialog.h"

#include "engine/widgets.h"
#include "engine/world.h"
#include "rewards/mini_games.h"
#include "services/facebook_manager.h"

namespace summit {

using engine::Color;

namespace {
constexpr engine::Vec2 kPanel{1320, 900};
constexpr float kItemWidth = 1200, kItemHeight = 150, kItemGap = 18;
const Color kSoftText = Color::Rgb(0xb9d3ee), kGold = Color::Rgb(0xffd45c);

// The type's name is part of the picture path: Bonus gives "Games/Images/News/Bonus", so changing
// a name in NewsTypeName changes the picture asked for.
std::string IconOf(NewsData::NewsType type) { return std::string("Games/Images/News/") + NewsTypeName(type); }
}  // namespace

NewsItem::NewsItem(int itemIndex, float width) : engine::Node("NewsItem"), index(itemIndex) {
  auto* bg = engine::AddImage(*this, "bg", {width, kItemHeight}, Color::Rgb(0x173049), "ui/panel");
  bg->sprite->cornerRadius = 26;
  // Positions count from the item's centre: at width 1200 the left edge is -600, which puts the
  // icon plate at -520 and the button at 460.
  const float left = -width / 2;
  auto* plate = engine::AddImage(*this, "iconPlate", {110, 110}, Color::Rgb(0x2b5d8c));
  plate->sprite->cornerRadius = 55;
  plate->SetLocalPosition({left + 80, 0, 0});
  imgIcon = engine::AddImage(*plate, "imgIcon", {80, 80}, Color::White());
  txtTitle = engine::AddText(*this, "txtTitle", "", 40, {520, 52}, Color::White(), engine::TextAlign::Left);
  txtTitle->label->bold = true;
  txtTitle->SetLocalPosition({left + 420, 34, 0});
  txtDescription = engine::AddText(*this, "txtDescription", "", 30, {520, 76}, kSoftText, engine::TextAlign::Left);
  txtDescription->SetLocalPosition({left + 420, -28, 0});

  panelReward = AddNew<engine::Node>("panelReward");
  panelReward->SetLocalPosition({width / 2 - 400, 0, 0});
  imgCoin = engine::AddImage(*panelReward, "imgCoin", {56, 56}, Color::White(), "ui/coin");
  imgCoin->SetLocalPosition({-60, 0, 0});
  txtReward = engine::AddText(*panelReward, "txtReward", "", 44, {150, 60}, kGold, engine::TextAlign::Left);
  txtReward->label->bold = true;
  txtReward->SetLocalPosition({45, 0, 0});
  imgChest = engine::AddImage(*panelReward, "imgChest", {90, 90}, kGold, "ui/icon_gift");
  // A child of the item, not of panelReward, though it sits at the same spot: ParseNews shows it
  // just when panelReward is hidden.
  imgCollected = engine::AddImage(*this, "imgCollected", {80, 80}, Color::Rgb(0x6fd27a), "ui/icon_check");
  imgCollected->SetLocalPosition({width / 2 - 400, 0, 0});

  button = AddNew<engine::Button>("button", "claim-" + std::to_string(itemIndex), engine::Vec2{230, 96});
  button->SetLocalPosition({width / 2 - 140, 0, 0});
  button->sprite->color = Color::Rgb(0x3fa34d);
  button->SetCaption("");
  button->FindChild("Caption")->label->fontSize = 36;
  button->AddListener([this] { ClickNews(); });
}

void NewsItem::ParseNews(const NewsData& config) {
  hasNews_ = true;
  imgIcon->sprite->image = IconOf(config.type);
  engine::SetText(txtTitle, config.title);
  engine::SetText(txtDescription, config.description);
  button->SetCaption(config.titleButton);
  // A button that can do nothing now is greyed, for every entry alike.
  SetButtonsInteractable(std::span(&button, 1), config.isReward);
  // Any type other than 0 and -1 is drawn as a chest. Both branches set the same five visibility
  // flags, because one item is parsed many times and must not keep marks from an earlier state.
  const bool chest = config.rewardType != 0 && config.rewardType != -1;
  if (chest) {
    imgChest->SetActive(true);
    imgCoin->SetActive(false);
    txtReward->SetActive(false);
    panelReward->SetActive(config.isReward);
    imgCollected->SetActive(!config.isReward);
    return;
  }
  imgChest->SetActive(false);
  const bool coins = config.rewardCount > 0;
  imgCoin->SetActive(coins);
  txtReward->SetActive(coins);
  engine::SetText(txtReward, std::to_string(config.rewardCount));
  panelReward->SetActive(true);
  // An entry without a chest gets no tick after its claim; the greyed button and its caption tell
  // that instead.
  imgCollected->SetActive(false);
}

void NewsItem::ClickNews() {
  NewsConfig* config = NewsConfig::Instance();
  // The index is checked against the present list, because the item keeps no copy of its entry.
  if (!hasNews_ || !config || index < 0 || index >= static_cast<int>(config->Entries().size())) return;
  // The click sound comes with every button. The item may be gone when an answer comes (its scene changed): found again by its id.
  auto refresh = [world = GetWorld(), id = Id()](const NewsData& news) {
    // A null result means the item is gone, so only the redraw is dropped; what the action has
    // paid stands.
    if (auto* item = dynamic_cast<NewsItem*>(engine::FindNodeById(*world, id))) item->ParseNews(news);
  };
  // Copied out of the entry, so the function stays alive while it runs even if the entry list is
  // rebuilt meanwhile.
  const NewsData::CallbackNews action = config->Entries()[static_cast<size_t>(index)].callback;
  if (action) action(*this, refresh);
}

NewsDialog::NewsDialog() : BaseDialog("NewsDialog", kPanel) {
  AddTitle("INBOX");
  AddCloseButton();
  panelNews = panel->AddNew<engine::Node>("panelNews");
  panelNews->SetLocalPosition({0, -40, 0});
}

void NewsDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  ShowNews();
  // A sign-in made while the inbox is open shows at once.
  FacebookManager::Instance()->AddCallbackLogin(this, [this](bool) { ShowAgain(); });
}

void NewsDialog::ShowNews() {
  // Items left from an earlier call go first, so that showing twice without a hide does not stack
  // two columns.
  for (NewsItem* item : items) item->Destroy();
  items.clear();
  NewsConfig* config = NewsConfig::Instance();
  config->RefreshVideo();
  const auto& entries = config->Entries();
  const float pitch = kItemHeight + kItemGap;
  // Centres the column on the panel: four entries at a pitch of 168 start at 252 and go on to 84,
  // -84 and -252.
  const float top = pitch * static_cast<float>(entries.size() - 1) / 2;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto* item = panelNews->AddNew<NewsItem>(static_cast<int>(i), kItemWidth);
    item->SetLocalPosition({0, top - pitch * static_cast<float>(i), 0});
    item->ParseNews(entries[i]);
    items.push_back(item);
  }
}

// Keeps the item nodes and only parses them again, so a refresh still waiting for its answer finds
// its item by the same id.
void NewsDialog::ShowAgain() {
  const auto& entries = NewsConfig::Instance()->Entries();
  for (NewsItem* item : items) {
    if (item->index < static_cast<int>(entries.size())) item->ParseNews(entries[static_cast<size_t>(item->index)]);
  }
}

// Covers a dialog destroyed while still shown, when OnHide has not run: the login callback
// captures this and must not outlive it. The manager may be gone already, hence the null check.
void NewsDialog::OnDestroy() {
  if (auto* facebook = FacebookManager::TryInstance()) facebook->RemoveCallbackLogin(this);
}

void NewsDialog::OnHide() {
  // Unregistered here so that a login made while the inbox is hidden does not reach it; OnShow
  // registers again.
  FacebookManager::Instance()->RemoveCallbackLogin(this);
  for (NewsItem* item : items) item->Destroy();
  items.clear();
  BaseDialog::OnHide();
}

}  // namespace summit
