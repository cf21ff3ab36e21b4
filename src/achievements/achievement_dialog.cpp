/*
 * Builds the achievement screen, a scrolling grid of tiles beside a detail view, from the records
 * in AchievementData. Each show rebuilds the tiles; a tap hands the tile's record to the dialog,
 * which fills the detail view and refreshes the tiles. Tiles and detail view hold copies, so what
 * must last is written to the stored record, found by its identifier, and the tiles read it back
 * from there. The detail view reports such changes through onChange, which the dialog answers by
 * refreshing the tiles.
 */
#include "achievements/achievement_dialog.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <spdlog/spdlog.h>

#include "achievements/achievement_config.h"
#include "achievements/achievement_helper.h"
#include "achievements/avatars.h"
#include "data/dadidirud_data.h"
#include "data/user_profile.h"

namespace summit {

using engine::Color;

namespace {
constexpr engine::Vec2 kPanel{1760, 880};
constexpr float kPanelY = -60;  // below the top bar, so the avatar shown there stays in sight
constexpr int kColumns = 5;
// A cell is 22 larger than a tile both ways (208 by 236 against 186 by 214), which makes the gaps
// of the grid.
constexpr float kCellW = 208, kCellH = 236;
constexpr engine::Vec2 kView{kColumns * kCellW, 700};
// Positions are centres, so this is the panel's left edge, a margin of 20 and half the view: -880
// + 20 + 520 = -340. The list then ends at x = 180, and the detail view starts at 530 - 290 = 240.
constexpr float kListX = -kPanel.x / 2 + 20 + kView.x / 2, kListY = -60;
constexpr float kDetailX = 530, kDetailW = 580;
const Color kText = Color::Rgb(0xe8f0ff), kSoftText = Color::Rgb(0xb9d3ee), kGold = Color::Rgb(0xffd45c);
const Color kCover = Color{0.05f, 0.08f, 0.14f, 0.5f};

Color StyleColor(const AchievementInfo& info) {
  if (!info.config) return Color::Rgb(0x24507a);
  switch (GetStyle(*info.config)) {
    case AchievementStyle::Special: return Color::Rgb(0x8a5221);
    case AchievementStyle::ExploreIslands: return Color::Rgb(0x2f6b4f);
    case AchievementStyle::ExploreIslandsMaster: return Color::Rgb(0x5a3d8a);
    case AchievementStyle::Social:
    case AchievementStyle::SocialMaster: return Color::Rgb(0x3b5998);
    case AchievementStyle::Journey:
    case AchievementStyle::JourneyMaster: break;
  }
  return Color::Rgb(0x24507a);
}

// Works byte by byte; the unsigned char parameter matters because toupper is undefined for
// negative values other than EOF.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string AvatarOf(const AchievementInfo& info) { return info.config ? info.config->AvaterFileName : std::string(); }

// Compares picture names, not identifiers, so two complete achievements with the same picture both
// match. The test for an empty name keeps a record without a config from matching a player who has
// no avatar set.
bool IsPlayersAvatar(const AchievementInfo& info) {
  auto* data = DadidirudData::TryInstance();
  return data && info.IsComplete() && !AvatarOf(info).empty() && data->GetUser().avatar == AvatarOf(info);
}

// A round picture with a lock cover over it; the cover is returned.
engine::Node* AddLockedPicture(engine::Node& parent, const char* name, float size, engine::Node*& picture) {
  picture = engine::AddImage(parent, name, {size, size}, Color::White(), AvatarImage(kDefaultAvatar));
  // The cover is a child of the picture, so it moves with it and can be switched off without
  // hiding the picture.
  auto* cover = engine::AddImage(*picture, "panelUnlock", {size, size}, kCover);
  cover->sprite->cornerRadius = size / 2;
  engine::AddImage(*cover, "lock", {size * 0.36f, size * 0.36f}, Color::White(), "ui/icon_lock");
  return cover;
}

// A bar frame with its fill; the fill is returned.
engine::Node* AddBar(engine::Node& group, engine::Vec2 size) {
  auto* frame = engine::AddImage(group, "frame", size, Color::Rgb(0x10243a), "ui/bar_frame");
  frame->sprite->cornerRadius = size.y / 2;
  auto* fill = engine::AddImage(*frame, "fill", size, Color::Rgb(0x3fa34d), "ui/bar_fill");
  fill->sprite->cornerRadius = size.y / 2;
  return fill;
}

engine::Node* AddBadge(engine::Node& parent, const char* name, const char* text, Color color, engine::Vec2 at, engine::Vec2 size) {
  auto* badge = engine::AddImage(parent, name, size, color, "ui/panel");
  // Half the height as radius rounds the ends: 78 by 34 becomes a pill, 46 by 46 a circle.
  badge->sprite->cornerRadius = size.y / 2;
  badge->SetLocalPosition({at.x, at.y, 0});
  auto* label = engine::AddText(*badge, "text", text, size.y * 0.62f, size);
  label->label->bold = true;
  return badge;
}
}  // namespace

AchievenmentItem::AchievenmentItem() : engine::Button("AchievenmentItem", "tile", {kWidth, kHeight}) {
  sprite->image = "ui/panel";
  sprite->cornerRadius = 24;
  // This call also sets AvaterImage, through its reference parameter, so the picture can be placed
  // only afterwards.
  panelUnlock = AddLockedPicture(*this, "AvaterImage", 150, AvaterImage);
  AvaterImage->SetLocalPosition({0, 20, 0});
  progress = AddNew<engine::Node>("progress");
  progress->SetLocalPosition({0, -80, 0});
  ProgressImage = AddBar(*progress, {150, 22});
  panelNew = AddBadge(*this, "panelNew", "NEW", Color::Rgb(0xe0342b), {56, 90}, {78, 34});
  panelChosen = AddBadge(*this, "panelChosen", "", Color::Rgb(0x3fa34d), {58, -42}, {46, 46});
  engine::AddImage(*panelChosen, "check", {34, 34}, Color::White(), "ui/icon_check");
  AddListener([this] { ClickAchievement(); });
}

// Keeps its own copy of the record, so the tile does not depend on the caller's pointer after this
// call. With no achievement, info stays empty and a tap does nothing.
void AchievenmentItem::ParseAchievement(const AchievementInfo* achievement, AchievementCallback tapped) {
  callback = std::move(tapped);
  panelUnlock->SetActive(false);
  ProgressImage->sprite->fillAmount = 0;
  info.reset();
  if (!achievement) return;
  info = *achievement;
  sprite->color = StyleColor(*info);
  const bool complete = info->IsComplete();
  panelUnlock->SetActive(!complete);
  progress->SetActive(false);
  // The bar shows only while the achievement can still advance; one that is neither active nor
  // complete shows the lock alone.
  if (info->IsActive() && !complete) {
    progress->SetActive(true);
    ProgressImage->sprite->fillAmount = info->GetProgress();
  }
  // A picture the art does not draw leaves the tile's own.
  if (IsAvatarName(AvatarOf(*info))) AvaterImage->sprite->image = AvatarImage(AvatarOf(*info));
  Refresh();
}

void AchievenmentItem::Refresh() {
  if (info) {
    if (AchievementData* data = AchievementData::Instance()) {
      // Only the IsTips flag is taken over from the stored record; completion and progress stay as
      // they were when the tile was filled. If the record is not found, the copy keeps its flag.
      if (const AchievementInfo* stored = data->Find(info->identifier)) info->IsTips = stored->IsTips;
    }
  }
  panelNew->SetActive(info && info->IsComplete() && !info->IsTips);
  panelChosen->SetActive(info && IsPlayersAvatar(*info));
}

void AchievenmentItem::ClickAchievement() {
  if (callback && info) callback(*info);
}

AchieventView::AchieventView() : engine::Node("AchieventView") {
  auto* bg = engine::AddImage(*this, "bg", {kDetailW, kView.y}, Color::Rgb(0x173049), "ui/panel");
  bg->sprite->cornerRadius = 28;
  AchievementLock = AddLockedPicture(*this, "AchievementAvatar", 270, AchievementAvatar);
  AchievementAvatar->SetLocalPosition({0, 180, 0});
  AchievementTitle = engine::AddText(*this, "AchievementTitle", "", 44, {kDetailW - 40, 60}, kGold);
  AchievementTitle->label->bold = true;
  AchievementTitle->SetLocalPosition({0, -5, 0});
  AchievementDescription = engine::AddText(*this, "AchievementDescription", "", 32, {kDetailW - 60, 92}, kText);
  AchievementDescription->SetLocalPosition({0, -82, 0});
  AchievementStatus = engine::AddText(*this, "AchievementStatus", "", 26, {kDetailW - 60, 36}, kSoftText);
  AchievementStatus->SetLocalPosition({0, -150, 0});
  progressGroup = AddNew<engine::Node>("progressGroup");
  progressGroup->SetLocalPosition({0, -205, 0});
  AchievementFillProgress = AddBar(*progressGroup, {460, 46});
  // The count is placed on the bar's frame, which is looked up by the name AddBar gives it, so the
  // two names must stay the same.
  AchievementProgress = engine::AddText(*progressGroup->FindChild("frame"), "AchievementProgress", "", 30, {460, 46});
  AchievementProgress->label->bold = true;
  AchievementProgress->label->outline = 2;
  SelectButton = AddNew<engine::Button>("SelectButton", "select", engine::Vec2{400, 100});
  SelectButton->SetLocalPosition({0, -285, 0});
  SelectButton->sprite->color = Color::Rgb(0x3fa34d);
  SelectButton->SetCaption("USE AS AVATAR");
  SelectButton->AddListener([this] { ClickSellect(); });
}

// Everything optional is hidden first, and each case then turns on what it needs: a complete
// achievement gets the button, an active one its progress, and one that is neither gets only the
// status line.
void AchieventView::ShowAchievement(const AchievementInfo* data) {
  SelectButton->SetActive(false);
  progressGroup->SetActive(false);
  engine::SetText(AchievementStatus, "");
  // This destroys the view's current copy before `data` is read, so a caller must never pass a
  // pointer to _AchievementInfo itself; ClickSellect makes a local copy for this reason.
  _AchievementInfo.reset();
  if (!data) {
    engine::SetText(AchievementTitle, Upper("Coming Soon"));
    engine::SetText(AchievementDescription, "Coming Soon");
    AchievementLock->SetActive(true);
    return;
  }
  _AchievementInfo = *data;
  const AchievementInfo& info = *_AchievementInfo;
  engine::SetText(AchievementTitle, Upper(info.GetTitle()));
  engine::SetText(AchievementDescription, info.GetDescription());
  AchievementAvatar->sprite->image = AvatarImage(AvatarOf(info));
  const bool complete = info.IsComplete();
  AchievementLock->SetActive(!complete);
  if (info.IsActive() && !complete) {
    progressGroup->SetActive(true);
    engine::SetText(AchievementProgress, info.GetProgressString());
    AchievementFillProgress->sprite->fillAmount = info.GetProgress();
  }
  if (complete) {
    SelectButton->SetActive(true);
    const bool chosen = IsPlayersAvatar(info);
    SelectButton->SetCaption(chosen ? "YOUR AVATAR" : "USE AS AVATAR");
    SelectButton->sprite->color = chosen ? Color::Rgb(0x2b78c2) : Color::Rgb(0x3fa34d);
    engine::SetText(AchievementStatus, "Complete!");
    // MarkSeen reads the identifier from _AchievementInfo, and so does the dialog's refresh that
    // it sets off, so the copy must be in place by now.
    MarkSeen();
  } else if (!info.IsActive()) {
    engine::SetText(AchievementStatus, "It counts on its day only");
  }
}

// Acts only on the first look at a record: once IsTips is set it returns early, which avoids
// saving and notifying again each time the achievement is shown.
void AchieventView::MarkSeen() {
  AchievementData* data = AchievementData::Instance();
  AchievementInfo* stored = data ? data->Find(_AchievementInfo->identifier) : nullptr;
  if (!stored || stored->IsTips) return;
  // The flag is set before the save and before the notifications, because the tiles read it back
  // from the stored record when onChange runs.
  stored->IsTips = true;
  if (auto* owner = DadidirudData::TryInstance()) owner->SaveDadidirud();
  if (auto* helper = AchievementHelper::TryInstance()) helper->OnUnseenChanged.Invoke();
  if (onChange) onChange();
}

void AchieventView::ClickSellect() {
  // Completion is tested here as well, so the rule does not rest on the button being hidden.
  if (!_AchievementInfo || !_AchievementInfo->IsComplete()) return;
  const std::string avatar = AvatarOf(*_AchievementInfo);
  spdlog::info("SET AVATAR: {}", avatar);
  if (auto* owner = DadidirudData::TryInstance()) owner->ChangeAvatar(avatar);
  const AchievementInfo shown = *_AchievementInfo;
  // Showing the achievement again, after the avatar has changed, is what turns the caption into
  // "YOUR AVATAR" and recolours the button.
  ShowAchievement(&shown);
  // Needed in addition to the call in MarkSeen, which returns early for an achievement already
  // looked at; without it the check badge would stay on the old tile.
  if (onChange) onChange();
}

AchievementDialog::AchievementDialog() : BaseDialog("AchievementDialog", kPanel) {
  panel->SetLocalPosition({0, kPanelY, 0});
  AddTitle("Achievements")->SetLocalPosition({-180, kPanel.y / 2 - 70, 0});
  AddCloseButton();
  auto* you = engine::AddImage(*panel, "frmPlayerAvatar", {104, 104}, Color::Rgb(0xf6f1e3), "ui/panel");
  you->sprite->cornerRadius = 52;
  you->SetLocalPosition({kDetailX - 150, kPanel.y / 2 - 70, 0});
  imgPlayerAvatar = engine::AddImage(*you, "imgPlayerAvatar", {92, 92}, Color::White(), AvatarImage(kDefaultAvatar));
  auto* caption = engine::AddText(*panel, "txtPlayerAvatar", "YOUR AVATAR", 28, {220, 40}, kSoftText, engine::TextAlign::Left);
  // The caption's left edge lies 70 right of the picture's centre, and 110 is half its width of
  // 220. The frame reaches 52, so a gap of 18 remains.
  caption->SetLocalPosition({kDetailX - 150 + 70 + 110, kPanel.y / 2 - 70, 0});
  scroll = panel->AddNew<engine::ScrollView>("Scroll", kView);
  scroll->horizontal = false;
  scroll->SetLocalPosition({kListX, kListY, 0});
  panelAchievement = scroll->content;
  achieventView = panel->AddNew<AchieventView>();
  achieventView->SetLocalPosition({kDetailX, kListY, 0});
  achieventView->onChange = [this] { RefreshTiles(); };
}

void AchievementDialog::OnEnable() {
  // The owner and name given here are the pair OnDisable removes the callback by, so both places
  // must agree. The value has to hold a std::string, or any_cast throws.
  UserProfile::Instance()->AddCallbackAvatar(
      {this, "OnChangeAvatar", [this](const std::any& v) { imgPlayerAvatar->sprite->image = AvatarImage(std::any_cast<std::string>(v)); }});
}

void AchievementDialog::OnDisable() {
  // TryInstance is used because this also runs from OnDestroy, when the profile may already be
  // gone.
  if (auto* profile = UserProfile::TryInstance()) profile->RemoveCallbackAvatar(this, "OnChangeAvatar");
}

void AchievementDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  // ShowAchievement only appends tiles, so the old ones must go first or a second show would list
  // everything twice.
  ClearTiles();
  ShowAchievement();
  // The scroll position is reset after the rebuild, which is where contentSize is set.
  scroll->SetPosition({0, 0});
}

// The pointers lead into AchievementDatas, so the result must be used before that vector changes.
std::vector<const AchievementInfo*> ScreenOrder(const AchievementData& data) {
  std::vector<const AchievementInfo*> shown;
  for (const AchievementInfo& info : data.AchievementDatas) shown.push_back(&info);
  // A record without a config sorts last: orders 100, none, 5, 100 come out as 5, 100, 100, none,
  // with the two at 100 in stored order.
  auto order = [](const AchievementInfo* info) { return info->config ? info->config->OrderIndex : INT_MAX; };
  std::stable_sort(shown.begin(), shown.end(), [&](const AchievementInfo* a, const AchievementInfo* b) { return order(a) < order(b); });
  return shown;
}

void AchievementDialog::ShowAchievement() {
  AchievementData* data = AchievementData::Instance();
  const std::vector<const AchievementInfo*> shown = data ? ScreenOrder(*data) : std::vector<const AchievementInfo*>{};
  spdlog::info("Achievement {}", shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    auto* tile = panelAchievement->AddNew<AchievenmentItem>();
    tile->ParseAchievement(shown[i], [this](const AchievementInfo& info) { AchievementView(info); });
    // Tiles are placed by their centres, with y falling row by row: i = 7 is column 2, row 1, so x
    // = 2.5 * 208 = 520 and y = -1.5 * 236 = -354.
    tile->SetLocalPosition({(static_cast<float>(i % kColumns) + 0.5f) * kCellW, -(static_cast<float>(i / kColumns) + 0.5f) * kCellH, 0});
    achievenments.push_back(tile);
  }
  // Rounds up so that a part-filled last row counts: 12 tiles give (12 + 4) / 5 = 3 rows, 708
  // high.
  const size_t rows = (shown.size() + kColumns - 1) / kColumns;
  scroll->contentSize = {kView.x, static_cast<float>(rows) * kCellH};
  if (shown.empty()) {
    achieventView->ShowAchievement(nullptr);
  } else {
    // Opening the screen selects the first tile, so if that achievement is complete it counts as
    // looked at without a tap.
    AchievementView(*shown.front());
  }
}

void AchievementDialog::AchievementView(const AchievementInfo& info) {
  const AchievementInfo shown = info;  // the tile's copy is refreshed below
  achieventView->ShowAchievement(&shown);
  // The view calls onChange only when an achievement is first looked at or chosen, so the
  // highlight has to be moved here for the other cases.
  RefreshTiles();
}

void AchievementDialog::RefreshTiles() {
  const std::string selected = achieventView->_AchievementInfo ? achieventView->_AchievementInfo->identifier : "";
  for (AchievenmentItem* tile : achievenments) {
    tile->Refresh();
    const bool current = tile->info && tile->info->identifier == selected;
    // The highlight replaces the style colour, so each pass also restores the colour of the tiles
    // that are not selected.
    tile->sprite->color = current ? Color::Rgb(0xc9962e) : tile->info ? StyleColor(*tile->info) : Color::Rgb(0x24507a);
  }
}

// Moves no further than needed, and not at all if the row is already whole. From the top, index 17
// is row 3, spanning 708 to 944, so the list moves to 944 - 700 = 244. An index past the last tile
// is ignored.
void AchievementDialog::ScrollTo(size_t index) {
  if (index >= achievenments.size()) return;
  const float top = static_cast<float>(index / kColumns) * kCellH;
  const float y = scroll->Position().y;
  if (top < y) scroll->SetPosition({0, top});
  if (top + kCellH > y + kView.y) scroll->SetPosition({0, top + kCellH - kView.y});
}

void AchievementDialog::ClearTiles() {
  for (AchievenmentItem* tile : achievenments) tile->Destroy();
  // The pointers are dropped together with the tiles, so RefreshTiles and ScrollTo cannot reach a
  // destroyed one.
  achievenments.clear();
}

void AchievementDialog::OnHide() {
  ClearTiles();
  BaseDialog::OnHide();
}

}  // namespace summit
