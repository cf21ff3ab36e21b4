#include "flow/icons.h"

#include <algorithm>

#include "data/dadidirud_data.h"
#include "achievements/achievement_helper.h"
#include "data/achievement_data.h"
#include "data/map_data.h"
#include "engine/world.h"
#include "flow/options_dialog.h"
#include "flow/stats_dialog.h"
#include "rewards/mini_games.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
constexpr float kIconSize = 120;
constexpr float kEdgeMargin = 100;
const engine::Color kIconColor = engine::Color::Rgb(0x2b5d8c);
}  // namespace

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
  panelNoti->SetLocalPosition({kIconSize / 2 - 14, kIconSize / 2 - 14, 0});
  txtValue = engine::AddText(*panelNoti, "txtValue", "", 28, {46, 46});
  txtValue->label->bold = true;
  panelNoti->SetActive(false);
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
  gm->OnLoadScene(gm->GetCurrentScene() == SceneName::ISLAND ? SceneName::CHAPTER : SceneName::ISLAND);
}

DialogIcon::DialogIcon(std::string name, std::string cmd, std::string image, std::string caption, std::string dialog)
    : Icon(std::move(name), std::move(cmd), std::move(image), std::move(caption)), dialog_(std::move(dialog)) {}

void DialogIcon::OnClick() { GameManager::Instance()->OnShowDialog(dialog_); }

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

void IconAchievement::Init() {
  ShowUnseen();
  if (auto* helper = AchievementHelper::TryInstance()) helper->OnUnseenChanged.Add(this, [this] { ShowUnseen(); });
}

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

IconInbox::IconInbox() : DialogIcon("IconInbox", "inbox", "ui/icon_info", "Inbox", "GUI/Dialogs/News/News") {}

IconBonus::IconBonus() : DialogIcon("IconBonus", "bonus", "Games/MiniGame/icon", "Bonus", "GUI/Dialogs/Bonus/BonusDialog") {}

void IconBonus::OnClick() {
  GameManager::Instance()->OnShowDialog(DialogIcon::IsAvailable() ? DialogPath() : MiniGameChooser::kPath);
}

IconPoker::IconPoker() : DialogIcon("IconPoker", "card-backs", "ui/icon_cards", "Backs", "GUI/Dialogs/Poker/Poker") {}

void IconPoker::Init() {
  const PokerData* backs = PokerData::Instance();
  PushNoti(backs && backs->isTip ? 1 : 0);
}

void IconPoker::OnClick() {
  DialogIcon::OnClick();
  auto* data = DadidirudData::Instance();
  const bool tip = data->GetDadidirudLocalData().Poker.OpenPoker();
  data->SaveDadidirud();
  PushNoti(tip ? 1 : 0);
}

IconStats::IconStats() : DialogIcon("IconStats", "stats", "ui/icon_stats", "Stats", StatsDialog::kPath) {}

IconOptions::IconOptions() : DialogIcon("IconOptions", "options", "ui/icon_settings", "Options", OptionsDialog::kPath) {}

void AddMapIcons(engine::Node& canvas) {
  auto* home = canvas.AddNew<IconHome>();
  std::vector<Icon*> right{canvas.AddNew<IconQuest>(), canvas.AddNew<IconAchievement>(), canvas.AddNew<IconInbox>(),
                           canvas.AddNew<IconBonus>(), canvas.AddNew<IconBag>(),         canvas.AddNew<IconPoker>()};
  std::vector<Icon*> left{canvas.AddNew<IconStats>(), canvas.AddNew<IconOptions>()};
  for (Icon* icon : right) icon->SetActive(icon->IsAvailable());
  for (Icon* icon : left) icon->SetActive(icon->IsAvailable());
  // Along the screen's own edges, smaller on screens narrower than 16:9 as the dialogs are: down
  // the right side from the top bar, a full column going on in a second one to its left; the
  // player's own icons down the left side, above the home icon.
  engine::AddLayout(canvas, [home, right, left] {
    const engine::World* world = engine::World::Current();
    const float halfWidth = world ? world->CameraHalfWidth() * engine::Canvas::kUnitsPerWorld : 960;
    const float scale = world ? world->NarrowScreenScale() : 1;
    const float edge = std::min(960.0f, halfWidth) - kEdgeMargin * scale;
    home->SetLocalPosition({-edge, -engine::Canvas::kHalfHeight + kEdgeMargin * scale, 0});
    home->SetLocalScale(scale);
    constexpr float kTop = 300, kLowest = -300, kStep = 170;
    auto column = [scale](const std::vector<Icon*>& icons, float x, float inwards) {
      float y = kTop;
      for (Icon* icon : icons) {
        if (!icon->ActiveSelf()) continue;
        if (y < kLowest * scale) {
          y = kTop;
          x += inwards * kStep * scale;
        }
        icon->SetLocalPosition({x, y, 0});
        icon->SetLocalScale(scale);
        y -= kStep * scale;
      }
    };
    column(right, edge, -1);
    column(left, -edge, 1);
  });
}

}  // namespace summit
