/*
 * Builds the round buttons around a map screen and lays them out along its left and right edges.
 * Enabling an icon runs Init and disabling it runs Clear, so a badge set in Init is read afresh
 * whenever its icon comes back. The inbox and bonus badges are polled in Update instead, and the
 * achievement badge also follows an event while its icon is enabled. Dialog icons share one click
 * path through GameManager, and AddMapIcons hides those on the right whose IsAvailable says no.
 */
#include "flow/icons.h"

#include <algorithm>
#include <vector>

#include "data/dadidirud_data.h"
#include "achievements/achievement_helper.h"
#include "data/achievement_data.h"
#include "data/map_data.h"
#include "data/user_data.h"
#include "engine/world.h"
#include "flow/stats_dialog.h"
#include "rewards/mini_games.h"
#include "rewards/news_config.h"
#include "services/facebook_manager.h"
#include "services/leaderboard_manager.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
constexpr float kIconSize = 120;
// Measured to the icon's centre, not its rim: at full scale a 120-wide icon keeps 100 - 60 = 40
// units clear of the edge.
constexpr float kEdgeMargin = 100;
constexpr float kIconPitch = 170;
const engine::Color kIconColor = engine::Color::Rgb(0x2b5d8c);
}  // namespace

// The badge's text is a child of the badge, so switching panelNoti off hides both. Corner radii of
// half the size make the button (60 of 120) and the badge (23 of 46) round.
Icon::Icon(std::string name, std::string cmd, std::string image, std::string caption)
    : engine::Button(std::move(name), std::move(cmd), {kIconSize, kIconSize}) {
  sprite->color = kIconColor;
  sprite->cornerRadius = kIconSize / 2;
  auto* picture = engine::AddImage(*this, "imgIcon", {74, 74}, engine::Color::White(), std::move(image));
  picture->SetLocalPosition({0, 8, 0});
  auto* text = engine::AddText(*this, "txtCaption", std::move(caption), 24, {160, 34});
  text->label->bold = true;
  text->label->outline = 2;
  text->SetLocalPosition({0, -kIconSize / 2 - 4, 0});
  panelNoti = engine::AddImage(*this, "panelNoti", {46, 46}, engine::Color::Rgb(0xe0342b), "ui/dot");
  panelNoti->sprite->cornerRadius = 23;
  // 120 / 2 - 14 = 46 right and up from the centre, where the badge overlaps the button's rim.
  panelNoti->SetLocalPosition({kIconSize / 2 - 14, kIconSize / 2 - 14, 0});
  txtValue = engine::AddText(*panelNoti, "txtValue", "", 28, {46, 46});
  txtValue->label->bold = true;
  panelNoti->SetActive(false);
  // The call goes through the virtual OnClick at tap time, so a subclass only overrides it and
  // must not add a listener of its own, or a tap would act twice.
  AddListener([this] { OnClick(); });
}

void Icon::Clear() {
  panelNoti->SetActive(false);
  engine::SetText(txtValue, "");
}

void Icon::PushNoti(int value) {
  panelNoti->SetActive(value > 0);
  engine::SetText(txtValue, value > 0 ? std::to_string(value) : "");
}

IconHome::IconHome() : Icon("IconHome", "home", "ui/icon_home", "Home") {}

void IconHome::OnClick() {
  auto* gm = GameManager::Instance();
  // Only the ISLAND scene leads to CHAPTER; from any other scene, CHAPTER included, the button
  // leads to ISLAND.
  gm->OnLoadScene(gm->GetCurrentScene() == SceneName::ISLAND ? SceneName::CHAPTER : SceneName::ISLAND);
}

DialogIcon::DialogIcon(std::string name, std::string cmd, std::string image, std::string caption, std::string dialog)
    : Icon(std::move(name), std::move(cmd), std::move(image), std::move(caption)), dialog_(std::move(dialog)) {}

void DialogIcon::OnClick() { GameManager::Instance()->OnShowDialog(dialog_); }

// Asks the current world's resources for the dialog's template; with no current world the answer
// is no.
bool DialogIcon::IsAvailable() const {
  auto* world = engine::World::Current();
  return world && world->GetResources().HasTemplate(dialog_);
}

IconQuest::IconQuest() : DialogIcon("IconQuest", "quests", "ui/icon_check", "Quests", "GUI/Dialogs/Quest/QuestDialog") {}

bool IconQuest::IsAvailable() const {
  const MapData* map = MapData::Instance();
  return DialogIcon::IsAvailable() && map && map->IsShowQuest();
}

IconBag::IconBag() : DialogIcon("IconBag", "bag", "ui/icon_gift", "Bag", "GUI/Dialogs/Bag/BagDialog") {}

IconAchievement::IconAchievement()
    : DialogIcon("IconAchievement", "achievements", "ui/icon_trophy", "Trophies", "GUI/Dialogs/Achievement/Achievement") {}

// The count is read once at the start because the event reports only later changes. The listener
// is keyed by this icon, which is how Clear and OnDestroy find it again.
void IconAchievement::Init() {
  ShowUnseen();
  if (auto* helper = AchievementHelper::TryInstance()) helper->OnUnseenChanged.Add(this, [this] { ShowUnseen(); });
}

// A disabled icon stops listening, so it misses changes in the meantime; the next Init reads the
// count again and catches up.
void IconAchievement::Clear() {
  if (auto* helper = AchievementHelper::TryInstance()) helper->OnUnseenChanged.Remove(this);
  DialogIcon::Clear();
}

void IconAchievement::OnDestroy() {
  if (auto* helper = AchievementHelper::TryInstance()) helper->OnUnseenChanged.Remove(this);
}

void IconAchievement::ShowUnseen() {
  const AchievementData* achievements = AchievementData::Instance();
  PushNoti(achievements ? achievements->GetNeedTipsAchievementCount() : 0);
}

IconInbox::IconInbox() : DialogIcon("IconInbox", "inbox", "ui/icon_mail", "Inbox", "GUI/Dialogs/News/News") { EnableUpdate(true, engine::UpdateKind::Clock); }

// The count is the size of the list built at each update, so a costlier CreateDailyBonusConfig
// would be felt here. Without a NewsConfig the badge keeps its last value.
void IconInbox::Update(float) {
  if (auto* news = NewsConfig::Instance()) PushNoti(static_cast<int>(news->CreateDailyBonusConfig().size()));
}

IconPoker::IconPoker() : DialogIcon("IconPoker", "card-backs", "ui/icon_cards", "Backs", "GUI/Dialogs/Poker/Poker") {}

void IconPoker::Init() {
  const PokerData* backs = PokerData::Instance();
  PushNoti(backs && backs->isTip ? 1 : 0);
}

// Opening the chooser also updates the saved record: OpenPoker changes it, the save follows, and
// the value OpenPoker returned decides whether the badge stays.
void IconPoker::OnClick() {
  DialogIcon::OnClick();
  auto* data = DadidirudData::Instance();
  const bool tip = data->GetDadidirudLocalData().Poker.OpenPoker();
  data->SaveDadidirud();
  PushNoti(tip ? 1 : 0);
}

IconStats::IconStats() : DialogIcon("IconStats", "stats", "ui/icon_stats", "Stats", StatsDialog::kPath) {}

IconBonus::IconBonus() : DialogIcon("IconBonus", "bonus", "Games/MiniGame/icon", "Bonus", "GUI/Dialogs/Bonus/BonusDialog") {
  EnableUpdate(true, engine::UpdateKind::Clock);
}

void IconBonus::Update(float) {
  if (UserData* user = UserData::Instance()) PushNoti(user->IsCollect() ? 1 : 0);
}

IconSetting::IconSetting()
    : DialogIcon("IconSetting", "settings", "ui/icon_settings", "Settings", "GUI/Dialogs/Setting/SettingDialog") {}

IconFacebook::IconFacebook() : Icon("IconFacebook", "login", "ui/icon_person", "Sign in") {}

// The callback is tied to Start and OnDestroy rather than to Init and Clear. Signing in
// deactivates this icon, and a callback dropped on disabling could not bring it back after a
// sign-out.
void IconFacebook::Start() {
  FacebookManager::Instance()->AddCallbackLogin(this, [this](bool isLogin) { SetActive(!isLogin); });
}

void IconFacebook::OnDestroy() {
  if (auto* facebook = FacebookManager::TryInstance()) facebook->RemoveCallbackLogin(this);
}

void IconFacebook::OnClick() {
  auto* facebook = FacebookManager::Instance();
  if (!facebook->IsLogin()) facebook->LoginFacebook();
}

IconLeaderboard::IconLeaderboard() : Icon("IconLeaderboard", "leaderboard", "ui/icon_podium", "Scores") {}

void IconLeaderboard::OnClick() {
  auto* leaderboard = LeaderboardManager::Instance();
  if (leaderboard->IsLogin()) {
    leaderboard->OnShowLeaderBoard();
    return;
  }
  // The callback captures nothing and fetches its managers again, so it does not depend on this
  // icon still existing when the sign-in ends. With no map data or no level won, no score is sent
  // and the board is still shown.
  leaderboard->LogIn([](bool) {
    auto* board = LeaderboardManager::Instance();
    const MapData* map = MapData::Instance();
    if (const LevelMapData* best = map ? map->GetMaxLevel() : nullptr) board->AddScore(best->ScheduleData.level);
    board->OnShowLeaderBoard();
  });
}

// The order in each list is the order on screen: the left one is filled from the bottom up, the
// right one from the top down. The sign-in icon comes last on the left, so hiding it leaves no
// gap.
void AddMapIcons(engine::Node& canvas, bool profileIcons) {
  std::vector<Icon*> left = {canvas.AddNew<IconHome>(), canvas.AddNew<IconStats>()};
  if (profileIcons) left.insert(left.end(), {canvas.AddNew<IconLeaderboard>(), canvas.AddNew<IconSetting>(), canvas.AddNew<IconFacebook>()});
  std::vector<Icon*> right = {canvas.AddNew<IconQuest>(), canvas.AddNew<IconAchievement>(), canvas.AddNew<IconInbox>(),
                              canvas.AddNew<IconBonus>(), canvas.AddNew<IconBag>(),         canvas.AddNew<IconPoker>()};
  // Checked once, while the screen is built: an icon whose feature becomes available later is not
  // switched on by this function until it runs again.
  for (Icon* icon : right) icon->SetActive(icon->IsAvailable());
  // Both lists are locals, so the layout callback takes copies of them.
  engine::AddLayout(canvas, [left, right] {
    // Along the screen's own edges, smaller on screens narrower than 16:9 as the dialogs and the
    // island's path are.
    const engine::World* world = engine::World::Current();
    const float halfWidth = world ? world->CameraHalfWidth() * engine::Canvas::kUnitsPerWorld : 960;
    const float scale = world ? world->NarrowScreenScale() : 1;
    // Screens wider than 1920 units keep the icons where a 1920 screen has them: 960 - 100 = 860
    // from the middle. A half width of 720 at scale 0.75 gives 720 - 75 = 645.
    const float edge = std::min(960.0f, halfWidth) - kEdgeMargin * scale;
    float y = -engine::Canvas::kHalfHeight + kEdgeMargin * scale;
    for (Icon* icon : left) {
      icon->SetLocalPosition({-edge, y, 0});
      icon->SetLocalScale(scale);
      y += kIconPitch * scale;
    }
    // Down the right side from below the top bar, closer together when there are many: a second
    // column would stand on the island's levels.
    constexpr float kTop = 330, kLowest = -360;
    // Hidden icons are left out before the spacing is worked out, so the others close up.
    std::vector<Icon*> shown;
    for (Icon* icon : right) {
      if (icon->ActiveSelf()) shown.push_back(icon);
    }
    // The span is 330 + 360 = 690 units. Five icons would get 690 / 4 = 172.5 and are held to 170;
    // six get 690 / 5 = 138. Fewer than two need no spacing, and the test keeps the division away
    // from zero.
    const float pitch = shown.size() < 2 ? kIconPitch : std::min(kIconPitch, (kTop - kLowest) / static_cast<float>(shown.size() - 1));
    y = kTop * scale;
    for (Icon* icon : shown) {
      icon->SetLocalPosition({edge, y, 0});
      icon->SetLocalScale(scale);
      y -= pitch * scale;
    }
  });
}

}  // namespace summit
