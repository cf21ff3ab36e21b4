/*
 * Shows how a level ended, records the outcome and sends the player on. OnShow takes the
 * LevelMapData it was opened with, clears what an earlier showing left and goes to ShowWin or
 * ShowLoss. Both set the three coin amounts first, because the callbacks that follow read them: a
 * win runs stars, combo count, total count, buttons, and a loss starts at the total count. The
 * exit buttons have scale zero until that chain ends, and Leave lets a single exit through for
 * each showing.
 */
#include "flow/level_complete_dialog.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <spdlog/spdlog.h>

#include "achievements/achievement_helper.h"
#include "board/desk.h"
#include "board/streaks.h"
#include "config/map_manager.h"
#include "data/dadidirud_data.h"
#include "data/play_stats.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "flow/islands.h"
#include "flow/join_game_helper.h"
#include "quests/quest_helper.h"
#include "rewards/rate_dialog.h"
#include "services/analytics_manager.h"
#include "services/leaderboard_manager.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"

namespace summit {

namespace tw = engine::tween;

namespace {
constexpr float kCountTime = 1.0f;
constexpr float kButtonTime = 0.2f;
const engine::Color kRowColor = engine::Color::Rgb(0x173049);
const engine::Color kGoldText = engine::Color::Rgb(0xffd45c);

// Returns the value text, not the row, since the text is what changes later; the row is reached as
// its parent.
engine::Node* AddRow(engine::Node& panel, const char* name, const char* caption, float y) {
  auto* row = engine::AddImage(panel, std::string(name) + "Row", {760, 86}, kRowColor, "ui/panel");
  row->sprite->cornerRadius = 24;
  row->SetLocalPosition({0, y, 0});
  auto* label = engine::AddText(*row, "txtCaption", caption, 42, {420, 70}, engine::Color::White(), engine::TextAlign::Left);
  label->SetLocalPosition({-140, 0, 0});
  auto* coin = engine::AddImage(*row, "imgCoin", {52, 52}, engine::Color::Rgb(0xf2c14e), "ui/coin");
  coin->SetLocalPosition({130, 0, 0});
  auto* value = engine::AddText(*row, name, "0", 46, {220, 70}, kGoldText, engine::TextAlign::Right);
  value->label->bold = true;
  value->SetLocalPosition({250, 0, 0});
  return value;
}

constexpr float kStarSpacing = 230;
constexpr float kButtonY = -355;
constexpr const char* kStarLines[] = {"Clear the desk", "Fill the streak bar", "Fill it three times"};

// Amounts are grouped with "." as the top bar groups them.
std::string Coins(long long amount) { return Utils::FormatMoneyDot(amount, "."); }

long long StreaksCoins() {
  // Without a streak system the combo bonus is zero.
  auto* streaks = PlayStreaksSystem::TryInstance();
  return streaks ? streaks->StreaksCoins : 0;
}

long long CompletionCoin() {
  // The configured level comes first; the record the level was joined with stands in when the map
  // has none, and without either the bonus is 0.
  if (const LevelInfoData* info = MapManager::Instance()->GetLevelInfoData(JoinGameHelper::Instance()->GetSchedule())) return info->CompletionCoin;
  const auto& joined = JoinGameHelper::Instance()->levelPlayerData;
  return joined ? joined->CompletionCoin : 0;
}
}  // namespace

LevelCompleteDialog::LevelCompleteDialog() : BaseDialog("LevelCompleteDialog", {1000, 860}) {
  txtTitle_ = AddTitle("Level Complete!");
  txtTitle_->SetLocalPosition({0, 355, 0});
  txtLevelLabel = engine::AddText(*panel, "txtLevelLabel", "", 40, {600, 60}, engine::Color::Rgb(0xb9d3ee));
  txtLevelLabel->SetLocalPosition({0, 290, 0});
  stars = panel->AddNew<IStarGroupUI>(150.0f, kStarSpacing, true);
  stars->SetLocalPosition({0, 150, 0});
  // Under each star, what earns it.
  starLines = panel->AddNew<engine::Node>("panelStarLines");
  for (int i = 0; i < 3; ++i) {
    auto* line = engine::AddText(*starLines, "txtStarLine", kStarLines[i], 24, {kStarSpacing - 10, 56}, engine::Color::Rgb(0xb9d3ee));
    // i - 1 gives x = -230, 0 and 230, the spacing handed to the star group, so each line sits
    // under its star.
    line->SetLocalPosition({kStarSpacing * static_cast<float>(i - 1), 45, 0});
  }
  // Lies at nearly the same height as the stars, so ShowWin hides this text and ShowLoss hides the
  // stars and their lines.
  txtLossHint_ = engine::AddText(*panel, "txtLossHint", kOutOfMoves, 40,
                                 {800, 140}, engine::Color::Rgb(0xd6e4f2));
  txtLossHint_->SetLocalPosition({0, 140, 0});
  txtComboBonus = AddRow(*panel, "txtComboBonus", "Combo Bonus", -30);
  txtLevelBonus = AddRow(*panel, "txtLevelBonus", "Level Bonus", -125);
  txtLevelTotal = AddRow(*panel, "txtLevelTotal", "Total", -220);
  // Recolours the row behind the total, which is the parent of the returned text.
  txtLevelTotal->Parent()->sprite->color = engine::Color::Rgb(0x24507a);
  btReplay = AddButton("btReplay", "replay", "Replay", {-190, kButtonY});
  btReplay->sprite->color = engine::Color::Rgb(0xe08a2c);
  btReplay->AddListener([this] { ClickReplay(); });
  btNext = AddButton("btNext", "next", "Next", {190, kButtonY});
  btNext->sprite->color = engine::Color::Rgb(0x3fa34d);
  btNext->AddListener([this] { ClickNext(); });
  btClose = AddCloseButton();
}

void LevelCompleteDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  for (engine::Node* effect : effects) effect->Destroy();
  effects.clear();
  leaving_ = false;
  // The pointer form of any_cast gives null instead of throwing when the dialog was opened with
  // something else; HasResult then stays false and nothing is stored.
  const auto* record = std::any_cast<LevelMapData>(&data);
  hasResult_ = record != nullptr;
  if (!record) return;
  levelPlayerData = *record;
  for (engine::Button* button : {btNext, btReplay, btClose}) {
    // A scale tween left from an earlier showing would make the button grow again after it is set
    // to zero.
    tw::KillTarget(*button);
    button->SetLocalScale(0);
  }
  engine::SetText(txtLevelLabel, "LEVEL: " + std::to_string(levelPlayerData.ScheduleData.level));
  // Must be asked before StoreWin puts the new result, so that it tells whether the level had a
  // record from an earlier play. The rating question, the leaderboard and WasFirstWin depend on
  // it.
  isHaveLevel_ = MapData::Instance() && MapData::Instance()->HasLevelData(levelPlayerData.ScheduleData);
  if (levelPlayerData.StarComplete) {
    ShowWin();
  } else {
    ShowLoss();
  }
}

void LevelCompleteDialog::ShowWin() {
  engine::SetText(txtTitle_, "Level Complete!");
  txtLossHint_->SetActive(false);
  // ShowLoss moves Replay to the middle and turns Next off, so a win has to undo both when the
  // dialog is shown again.
  btReplay->SetLocalPosition({-190, kButtonY, 0});
  starLines->SetActive(true);
  comboBonus_ = StreaksCoins();
  levelBonus_ = CompletionCoin();
  total_ = comboBonus_ + levelBonus_;
  try {
    btNext->SetActive(true);
    // The record holds an int, so the sum is clamped rather than cut off. It is set before
    // StoreWin, so the stored result carries it.
    levelPlayerData.WonCoins = static_cast<int>(std::clamp<long long>(total_, INT_MIN, INT_MAX));
    engine::SetText(txtComboBonus, "0");
    // The level bonus appears at once, while the combo bonus and the total start at 0 and count up
    // after the stars land.
    engine::SetText(txtLevelBonus, Coins(levelBonus_));
    engine::SetText(txtLevelTotal, "0");
    stars->SetAnimationLevelData(levelPlayerData, [this] { StarsLanded(); });
    // Storing does not wait for the animation, so the result is kept even if the count is never
    // seen to its end.
    StoreWin();
  } catch (const std::exception& e) {
    // An exception from the steps above is logged and goes no further, and the rainbow is still
    // shown.
    spdlog::error("LEVEL COMPLETE FAIL: {}", e.what());
  }
  ShowRainbow();
}

void LevelCompleteDialog::StoreWin() {
  auto* data = DadidirudData::Instance();
  // The result, its bonus and the play's statistics are stored as one change.
  data->SaveAsOne([&] {
    data->PutPlayLevelData(levelPlayerData);
    Islands::UnlockCardBacks();
    // The completion bonus is shown as won and counted in the stored total, so it is paid too;
    // the streak coins were paid while the level was played.
    if (levelBonus_ > 0) data->AddMoney(levelBonus_);
    PlayStats::Instance()->FinishLevel(true, levelPlayerData.Star());
  });
  auto* quests = QuestHelper::Instance();
  // Each win counts one towards three quest types, while WinCoins grows by the whole total, streak
  // coins included.
  quests->DoQuest(QuestType::WinRow, 1);
  quests->DoQuest(QuestType::WinGame, 1);
  quests->DoQuest(QuestType::WinGameInScene, 1);
  quests->DoQuest(QuestType::WinCoins, static_cast<int>(std::clamp<long long>(total_, INT_MIN, INT_MAX)));
  ReportLevelWin(levelPlayerData.ScheduleData);
  AnalyticsManager::Instance()->LogLevelComplete(levelPlayerData.ScheduleData);
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_mission_complete");
  // Adds the level's number as the score: a first win of level 12 adds 12, and winning it again
  // adds nothing.
  if (!isHaveLevel_) LeaderboardManager::Instance()->AddScore(levelPlayerData.ScheduleData.level);
}

void LevelCompleteDialog::ShowRainbow() {
  auto& resources = GetWorld()->GetResources();
  // Without the template the win goes on with no effect.
  if (!resources.HasTemplate(kRainbow)) return;
  if (auto made = resources.Instantiate(kRainbow)) {
    // The effect is owned by the scene root and not by this dialog, so hiding the dialog would
    // leave it behind; `effects` remembers it for OnHide to destroy.
    engine::Node* rainbow = GetWorld()->SceneRoot()->AddChild(std::move(made));
    rainbow->SetWorldPosition({0, 6, 0});
    effects.push_back(rainbow);
  }
}

void LevelCompleteDialog::StarsLanded() {
  const UserData& user = DadidirudData::Instance()->GetUser();
  const int level = levelPlayerData.ScheduleData.level;
  // Asks for a rating on a first win of a level such as 10 or 20, as long as the user has not
  // rated. The counting below starts either way.
  if (!user.isRate && level % 10 == 0 && !isHaveLevel_) GameManager::Instance()->OnShowDialog(RateDialog::kPath);
  // Each step starts the next when it ends: combo bonus, then total, then the buttons.
  WinTotalBonus(comboBonus_, [this] { WinTotalCoin(total_, [this] { ShowAnimationButton(); }); });
}

const std::string& LevelCompleteDialog::LossHint() const {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  return txtLossHint_ && txtLossHint_->label ? txtLossHint_->label->text : none;
}

void LevelCompleteDialog::ShowLoss() {
  engine::SetText(txtTitle_, "Level Failed");
  const auto* desk = GameDesk::TryInstance();
  // Without a desk to ask, the hint falls back to running out of moves.
  engine::SetText(txtLossHint_, desk && desk->BombWentOff ? kBombWentOff : kOutOfMoves);
  txtLossHint_->SetActive(true);
  btNext->SetActive(false);
  btReplay->SetLocalPosition({0, kButtonY, 0});  // alone in the row
  starLines->SetActive(false);
  comboBonus_ = StreaksCoins();
  // A loss earns no completion bonus. The total is just the streak coins, which were paid during
  // play, so no money is added here.
  levelBonus_ = 0;
  total_ = comboBonus_;
  stars->SetVisable(false);
  engine::SetText(txtComboBonus, Coins(comboBonus_));
  engine::SetText(txtLevelBonus, "0");
  engine::SetText(txtLevelTotal, "0");
  // With no stars to wait for and the combo bonus already shown in full, the chain starts at the
  // total.
  WinTotalCoin(total_, [this] { ShowAnimationButton(); });
  PlayStats::Instance()->FinishLevel(false, 0);
  AnalyticsManager::Instance()->LogLevelFail(levelPlayerData.ScheduleData);
}

void LevelCompleteDialog::WinTotalBonus(long long value, std::function<void()> then) {
  CountUp(txtComboBonus, value, std::move(then));
}

void LevelCompleteDialog::WinTotalCoin(long long value, std::function<void()> then) {
  CountUp(txtLevelTotal, value, std::move(then));
}

void LevelCompleteDialog::CountUp(engine::Node* text, long long value, std::function<void()> then) {
  // The sound lasts a tenth of a second per coin up to one second: 4 coins give 0.4, 10 or more
  // give 1, and 0 plays none. The number itself is given kCountTime whatever the value.
  const float soundTime = std::min(static_cast<float>(value) / 10.0f, 1.0f);
  if (soundTime > 0) SoundManager::Instance()->PlayLoopSound(kCoinCount, soundTime);
  // The tween runs on int, so larger amounts are clamped for display; the stored members keep
  // their full value.
  const int target = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
  tw::IntValue(text, 0, target, kCountTime, [text](int shown) { engine::SetText(text, Coins(shown)); })
      .OnComplete(std::move(then));
}

void LevelCompleteDialog::ShowAnimationButton() {
  // Next is scaled after a loss too, but stays out of sight because ShowLoss made it inactive.
  for (engine::Button* button : {btNext, btClose, btReplay}) tw::Scale(*button, 1, kButtonTime);
}

// The first caller gets true and closes the way for the others, so a second press cannot call
// JoinGameHelper again. OnShow opens it for the next result.
bool LevelCompleteDialog::Leave() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void LevelCompleteDialog::ClickNext() {
  if (!Leave()) return;
  // The way out is chosen before the dialog is hidden; ClickReplay and OnCloseDialog keep the same
  // order.
  JoinGameHelper::Instance()->NextLevel();
  GameManager::Instance()->OnHideDialog(this);
}

void LevelCompleteDialog::ClickReplay() {
  if (!Leave()) return;
  JoinGameHelper::Instance()->ReplayLevel();
  GameManager::Instance()->OnHideDialog(this);
}

void LevelCompleteDialog::OnCloseDialog() {
  // Covers the base class call too: once Next or Replay has been used, a close request does
  // nothing.
  if (!Leave()) return;
  JoinGameHelper::Instance()->CloseLevel();
  BaseDialog::OnCloseDialog();
}

void LevelCompleteDialog::OnHide() {
  // The list is emptied after the nodes are destroyed, so the same cleanup in OnShow does not
  // touch dead pointers.
  for (engine::Node* effect : effects) effect->Destroy();
  effects.clear();
  BaseDialog::OnHide();
}

}  // namespace summit
