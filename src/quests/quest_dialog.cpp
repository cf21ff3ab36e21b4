/*
 * Shows the player's quests with live countdowns, and below them the events still to come.
 * QuestDialog brings the quest data up to date, then builds one entry per held quest and one per
 * announcement. A quest entry leaves by being collected or by running out of time; both paths set
 * `leaving_`, so only the first takes effect. When it has shrunk away, its callback lets the
 * dialog add a follow-up quest of the same style and close the gap. Layout must run after each
 * change to the list, since it alone places the entries.
 */
#include "quests/quest_dialog.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "art/art.h"
#include "config/appear_node_config.h"
#include "data/dadidirud_data.h"
#include "data/user_data.h"
#include "engine/tween.h"
#include "engine/wall_clock.h"
#include "quests/level_flow.h"
#include "quests/quest_helper.h"
#include "quests/quest_rules.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"

namespace summit {

namespace tw = engine::tween;
using engine::Color;

namespace {
constexpr engine::Vec2 kPanel{1400, 960};
constexpr engine::Vec2 kView{1280, 640};
constexpr float kGap = 14, kLineHeight = 56;
constexpr float kShrinkTime = 0.2f, kShakeTime = 1.0f, kShakeSteps = 8, kTimeUpPause = 0.5f;
const Color kText = Color::Rgb(0xe8f0ff), kSoftText = Color::Rgb(0xb9d3ee), kGold = Color::Rgb(0xffd45c);

// Daily leaves the switch for the final return, which also serves any value outside the enum.
Color StyleColor(QuestStyle style) {
  switch (style) {
    case QuestStyle::Bouns: return Color::Rgb(0x4a3680);
    case QuestStyle::Event: return Color::Rgb(0x7a4a1f);
    case QuestStyle::Daily: break;
  }
  return Color::Rgb(0x24507a);
}

const char* StyleName(QuestStyle style) {
  switch (style) {
    case QuestStyle::Bouns: return "BONUS";
    case QuestStyle::Event: return "EVENT";
    case QuestStyle::Daily: break;
  }
  return "DAILY";
}

// Negative once the moment has passed; the conversion to double keeps fractions of a second.
double SecondsUntil(int64_t ticks) { return static_cast<double>(ticks - NowTicks()) / engine::kTicksPerSecond; }

// The catalogue may name a picture that is not drawn yet; a plain one stands in for it.
std::string RewardPicture(const std::optional<std::string>& name, BoosterType type) {
  // MakeImage is called only to learn whether the name yields a picture; its result is not kept.
  if (name && art::MakeImage(*name, 0.05f)) return *name;
  return type == BoosterType::Coins ? "ui/coin" : "ui/icon_gift";
}

// The reward's picture on a round plate with its amount below it, and with `title` its name too.
engine::Node* AddReward(engine::Node& entry, const QuestConfig& config, const std::optional<std::string>& picture,
                        bool title, engine::Node*& amount) {
  // The larger plate goes with the title: 96 across with a 72 icon, against 80 with a 60 icon.
  // Half the size as corner radius makes the plate a circle.
  const float size = title ? 96 : 80, x = -545;
  auto* plate = engine::AddImage(entry, "rewardPlate", {size, size},
                                 config.BoosterType == BoosterType::Coins ? Color::Rgb(0xc99a2e) : Color::Rgb(0x3d6fb0));
  plate->sprite->cornerRadius = size / 2;
  plate->SetLocalPosition({x, title ? 22.0f : 12.0f, 0});
  auto* icon = engine::AddImage(*plate, "imgIcon", {size * 0.75f, size * 0.75f}, Color::White(),
                                RewardPicture(picture, config.BoosterType));
  // `amount` is handed back through the reference while the icon is the return value, so the entry
  // can keep both.
  amount = engine::AddText(entry, "RewardLable", RewardText(config.RewardCount), title ? 32 : 28, {150, 36}, kGold);
  amount->label->bold = true;
  amount->SetLocalPosition({x, -40, 0});
  if (title) {
    auto* name = engine::AddText(entry, "rewardTitle", AppearNodeConfig::Get().GetBoosterQuestTitle(config.BoosterType),
                                 22, {170, 28}, kSoftText);
    name->SetLocalPosition({x, -66, 0});
  }
  return icon;
}

engine::Node* AddPanel(engine::Node& entry, engine::Vec2 size, Color color) {
  auto* bg = engine::AddImage(entry, "bg", size, color, "ui/panel");
  bg->sprite->cornerRadius = 24;
  return bg;
}
}  // namespace

// Without a GameManager nothing is shown. A booster with no title is announced as "rewards".
void ShowQuestReward(BoosterType type, long long count) {
  const std::string title = AppearNodeConfig::Get().GetBoosterQuestTitle(type);
  if (auto* gm = GameManager::TryInstance()) {
    gm->ShowNotification("You got " + Utils::FormatMoneyDot(count, ".") + " " + (title.empty() ? "rewards" : title) + "!");
  }
}

// Builds the entry with empty texts and the Daily colour; ParseData fills it in. It finds "bg" and
// "styleLabel" by name, so those names must stay the same in both places.
QuestItem::QuestItem() : engine::Node("QuestItem") {
  AddPanel(*this, {kWidth, kHeight}, StyleColor(QuestStyle::Daily));
  DescriptionLabel = engine::AddText(*this, "DescriptionLabel", "", 40, {700, 56}, kText, engine::TextAlign::Left);
  DescriptionLabel->label->bold = true;
  DescriptionLabel->SetLocalPosition({-120, 34, 0});
  auto* frame = engine::AddImage(*this, "progressFrame", {700, 42}, Color::Rgb(0x10243a), "ui/bar_frame");
  frame->sprite->cornerRadius = 21;
  frame->SetLocalPosition({-120, -32, 0});
  // The same size as its frame; progress shows through fillAmount, not through a change of width.
  imgProgress = engine::AddImage(*frame, "imgProgress", {700, 42}, Color::Rgb(0x3fa34d), "ui/bar_fill");
  imgProgress->sprite->cornerRadius = 21;
  ProgressLabel = engine::AddText(*frame, "ProgressLabel", "", 30, {700, 42});
  ProgressLabel->label->bold = true;
  ProgressLabel->label->outline = 2;
  engine::AddText(*this, "styleLabel", "", 26, {200, 34}, kSoftText)->SetLocalPosition({345, 42, 0});
  ScheduleLabel = engine::AddText(*this, "ScheduleLabel", "", 32, {220, 44}, kText);
  ScheduleLabel->SetLocalPosition({345, -30, 0});
  Button = AddNew<engine::Button>("Button", "collect", engine::Vec2{200, 96});
  Button->SetLocalPosition({520, 0, 0});
  Button->SetCaption("DO IT");
  ButtonLabel = Button->FindChild("Caption");
  ButtonLabel->label->fontSize = 36;
  Button->AddListener([this] { ClickDoQuest(); });
}

// Meant to be called once per entry: AddReward creates new nodes, so a second call would lay
// another plate over the first. The quest must have its Config, which is read without a check.
void QuestItem::ParseData(const QuestInfo& info, QuestGone gone) {
  questInfo = info;
  callback = std::move(gone);
  FindChild("bg")->sprite->color = StyleColor(questInfo.QuestStyle);
  engine::SetText(FindChild("styleLabel"), StyleName(questInfo.QuestStyle));
  const QuestConfig& config = *questInfo.Config;
  engine::SetText(DescriptionLabel, GetDescription(config));
  engine::SetText(ProgressLabel, questInfo.GetStepString());
  imgProgress->sprite->fillAmount = questInfo.GetStep();
  imgIcon = AddReward(*this, config, AppearNodeConfig::Get().GetBoosterMiniSprite(config.BoosterType), true, RewardLable);
  const bool complete = questInfo.IsComplete();
  engine::SetText(ButtonLabel, complete ? "COLLECT" : "DO IT");
  Button->sprite->color = complete ? Color::Rgb(0x3fa34d) : Color::Rgb(0x2b78c2);
  // A finished quest gets no countdown, so it cannot expire while it waits here to be collected.
  if (complete) {
    engine::SetText(ScheduleLabel, "00:00");
  } else {
    SetRemainTime(questInfo.Ticks);
  }
}

void QuestItem::ClickDoQuest() {
  if (leaving_) return;
  // The same button serves both states: unfinished, it hands over to the level flow and the entry
  // stays as it is.
  if (!questInfo.IsComplete()) {
    TheLevelFlow().PlayQuest();
    return;
  }
  Button->interactable = false;  // one collection per entry, however often it is tapped
  if (auto* sound = SoundManager::TryInstance()) sound->PlaySound(kCollectSound);
  CompleteAnmitor(false);
}

void QuestItem::SetRemainTime(int64_t deadline) {
  EndTime = deadline;
  RepeatingUpdate();
  // The direct update above may already have found the time used up and begun the removal.
  // Starting the timer then would undo its CancelInvoke.
  if (!leaving_) InvokeRepeating("RepeatingUpdate", 1, 1, [this] { RepeatingUpdate(); });
}

void QuestItem::RepeatingUpdate() {
  const double remaining = SecondsUntil(EndTime);
  // Either limit ends the quest: the deadline of this entry or the validity of the quest itself.
  if (remaining > 0 && !questInfo.IsInvalid(NowTicks())) {
    engine::SetText(ScheduleLabel, Utils::FormatTime(remaining));
    return;
  }
  CancelInvoke("RepeatingUpdate");
  InvalidAnmitor();
}

// `success` doubles the reward; the button passes false and so pays it once. The entry shrinks
// away even when CollectQuest refuses, but then no reward is announced.
void QuestItem::CompleteAnmitor(bool success) {
  if (leaving_) return;
  leaving_ = true;
  Button->interactable = false;
  // Stops the countdown, so the quest cannot run out while its entry is shrinking.
  CancelInvoke();
  const int multiple = success ? 2 : 1;
  auto* helper = QuestHelper::TryInstance();
  if (helper && helper->CollectQuest(questInfo, multiple)) {
    // Widened before multiplying, so doubling a large count does not overflow an int.
    ShowQuestReward(questInfo.Config->BoosterType, static_cast<long long>(multiple) * questInfo.Config->RewardCount);
  }
  ShrinkAway(0);
}

void QuestItem::InvalidAnmitor() {
  if (leaving_) return;
  leaving_ = true;
  Button->interactable = false;
  CancelInvoke();
  // Removed from the data before the animation, so closing the screen halfway does not leave the
  // expired quest held.
  if (QuestData* data = QuestData::Get()) data->RemoveQuest(questInfo);
  engine::SetText(ScheduleLabel, "Time Up");
  ScheduleLabel->label->color = Color::Rgb(0xff7a6b);
  auto& shake = tw::NewSequence(ScheduleLabel);
  for (int i = 0; i < kShakeSteps; ++i) {
    // Eight steps of 0.125 s: even ones grow to 1.25, odd ones return to 1, so the label ends at
    // its normal size.
    shake.Append(tw::Scale(*ScheduleLabel, i % 2 == 0 ? 1.25f : 1.0f, kShakeTime / kShakeSteps));
  }
  // Waits 1.0 + 0.5 = 1.5 s, so the shake and a short pause are seen before the entry goes.
  ShrinkAway(kShakeTime + kTimeUpPause);
}

void QuestItem::ShrinkAway(float delay) {
  tw::Scale(*this, engine::Vec3{0, 1, 1}, kShrinkTime).SetDelay(delay).OnComplete([this] {
    // Marked destroyed before the callback runs, because the callback leads to Layout, which skips
    // destroyed children and so closes the gap.
    Destroy();
    if (callback) callback(questInfo.QuestStyle);
  });
}

QuestCommingItem::QuestCommingItem() : engine::Node("QuestCommingItem") {
  AddPanel(*this, {kWidth, kHeight}, Color::Rgb(0x173049));
  DescriptionLabel = engine::AddText(*this, "DescriptionLabel", "", 34, {760, 96}, kText, engine::TextAlign::Left);
  DescriptionLabel->SetLocalPosition({-90, 0, 0});
  engine::AddText(*this, "startsLabel", "STARTS IN", 26, {260, 34}, kSoftText)->SetLocalPosition({440, 22, 0});
  ScheduleLabel = engine::AddText(*this, "ScheduleLabel", "", 34, {260, 44}, kText);
  ScheduleLabel->SetLocalPosition({440, -20, 0});
}

void QuestCommingItem::ParseQuest(const QuestConfig& quest) {
  config = quest;
  engine::SetText(DescriptionLabel, GetDescriptionInBox(config));
  imgIcon = AddReward(*this, config, AppearNodeConfig::Get().GetBoosterSprite(config.BoosterType), false, RewardLable);
  SetRemainTime(config.GetStartTime().value_or(0));
}

// The timer starts even if the time has already come; its next tick then cancels it.
void QuestCommingItem::SetRemainTime(int64_t start) {
  StartTime = start;
  RepeatingUpdate();
  InvokeRepeating("RepeatingUpdate", 1, 1, [this] { RepeatingUpdate(); });
}

void QuestCommingItem::RepeatingUpdate() {
  const double remaining = SecondsUntil(StartTime);
  engine::SetText(ScheduleLabel, Utils::FormatTime(remaining));
  // At zero the countdown just stops. The entry stays an announcement and does not turn into a
  // quest while the screen is open.
  if (remaining <= 0) CancelInvoke("RepeatingUpdate");
}

QuestDialog::QuestDialog() : BaseDialog("QuestDialog", kPanel) {
  AddTitle("Quests")->SetLocalPosition({0, kPanel.y / 2 - 70, 0});
  AddCloseButton();
  scroll = panel->AddNew<engine::ScrollView>("Scroll", kView);
  scroll->horizontal = false;
  scroll->SetLocalPosition({0, 20, 0});
  panelQuest = scroll->content;
  btContinue = AddButton("btContinue", "continue", "Continue", {0, -kPanel.y / 2 + 80}, {380, 110});
  btContinue->sprite->color = Color::Rgb(0x3fa34d);
  btContinue->AddListener([this] { ClickContinue(); });
}

// The dialog can be shown again, so what the last showing left is cleared first, including
// `closing_`, without which it could not be closed a second time.
void QuestDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  for (const auto& child : panelQuest->Children()) child->Destroy();
  quests.clear();
  line = nullptr;
  closing_ = false;
  CreateQuest();
  // After CreateQuest, whose Layout has set the content size the scroll position refers to.
  scroll->SetPosition({0, 0});
}

// The helper calls come before the list is read, so the entries show the updated quests, and the
// save covers the changes made by them.
void QuestDialog::CreateQuest() {
  auto* helper = QuestHelper::Instance();
  helper->DropUnknownQuests();
  helper->CreateQuest();
  helper->UpdateQuestReceives();
  helper->TryAppendQuests();
  if (auto* data = DadidirudData::TryInstance()) data->SaveDadidirud();
  QuestData* data = QuestData::Get();
  // A copy, for two reasons: sorting must not reorder the stored quests, and an entry whose time
  // is up removes its quest from the data while the loop below is still running.
  std::vector<QuestInfo> held = data ? data->quests : std::vector<QuestInfo>{};
  spdlog::info("QUEST LIST: {}", held.size());
  // Stable, so quests of one style keep the order in which they are held.
  std::stable_sort(held.begin(), held.end(), [](const QuestInfo& a, const QuestInfo& b) { return a.QuestStyle < b.QuestStyle; });
  for (const QuestInfo& quest : held) AddQuest(quest);
  AddComingQuests(helper->Calendar());
  Layout();
}

void QuestDialog::AddComingQuests(const QuestConfigGroup& calendar) {
  // Added after the held quests and before the announcements, so it marks the border between them.
  line = panelQuest->AddNew<engine::Node>("line");
  auto* rule = engine::AddImage(*line, "rule", {kView.x - 80, 4}, Color{1, 1, 1, 0.3f});
  rule->SetLocalPosition({0, -8, 0});
  engine::AddText(*line, "caption", "COMING UP", 28, {300, 36}, kSoftText)->SetLocalPosition({0, 14, 0});
  const int64_t now = NowTicks();
  bool any = false;
  for (const QuestConfig& config : calendar.GetWeekQuests(now)) {
    // GetWeekQuests also returns events that have begun or ended; only those still ahead are
    // announced.
    if (config.IsStart(now) || config.IsInvalid(now)) continue;
    panelQuest->AddNew<QuestCommingItem>()->ParseQuest(config);
    any = true;
  }
  // Even when hidden, the line keeps its place among the children, and TryRefQuests uses it to
  // position a new quest.
  line->SetActive(any);  // the caption only over announcements
}

QuestItem* QuestDialog::AddQuest(const QuestInfo& info) {
  auto* item = panelQuest->AddNew<QuestItem>();
  item->ParseData(info, [this](QuestStyle style) { TryRefQuests(style); });
  quests.push_back(item);
  return item;
}

// Runs after an entry has gone. Layout is called whether or not a follow-up quest was added,
// because the gap has to close either way.
void QuestDialog::TryRefQuests(QuestStyle style) {
  if (auto added = QuestHelper::Instance()->TryAppendOnceQuests(style)) {
    if (auto* data = DadidirudData::TryInstance()) data->SaveDadidirud();
    QuestItem* item = AddQuest(*added);
    // A new child goes to the end, below the announcements; taking the line's index puts it
    // directly above the line.
    if (line) item->SetSiblingIndex(line->SiblingIndex());
  }
  Layout();
}

// Stacks the children downwards from the top, y falling. A 56-high child placed first is centred
// at -14 - 28 = -42, and the next one starts at -84. The final -y is the height of the content.
void QuestDialog::Layout() {
  float y = -kGap;
  for (const auto& child : panelQuest->Children()) {
    // Destroyed entries can still be among the children, and the hidden line must not take up
    // room.
    if (child->IsDestroyed() || !child->ActiveSelf()) continue;
    float height = kLineHeight;
    if (dynamic_cast<QuestItem*>(child.get())) height = QuestItem::kHeight;
    if (dynamic_cast<QuestCommingItem*>(child.get())) height = QuestCommingItem::kHeight;
    child->SetLocalPosition({kView.x / 2, y - height / 2, 0});
    y -= height + kGap;
  }
  scroll->contentSize = {kView.x, -y};
  // Sets the same position again because the content size has just changed beneath it.
  scroll->SetPosition(scroll->Position());
}

// Goes through the children rather than `quests`, which is only added to until the next OnShow and
// so may still list entries that have gone.
std::vector<QuestItem*> QuestDialog::ShownQuests() const {
  std::vector<QuestItem*> shown;
  for (const auto& child : panelQuest->Children()) {
    auto* item = dynamic_cast<QuestItem*>(child.get());
    if (item && !item->IsDestroyed() && !item->IsLeaving()) shown.push_back(item);
  }
  return shown;
}

void QuestDialog::ClickContinue() { OnCloseDialog(); }

void QuestDialog::OnCloseDialog() {
  // Continue ends here too, and a second tap must not start the next level twice.
  if (closing_) return;
  closing_ = true;
  auto* gm = GameManager::Instance();
  const std::string scene = gm->GetCurrentScene();
  // Opened between levels, the screen stands between the result and the map.
  if (scene != SceneName::ISLAND && scene != SceneName::HOME) TheLevelFlow().PlayGame();
  BaseDialog::OnCloseDialog();
}

void QuestDialog::OnHide() {
  // Stops the countdowns of a hidden screen, so no quest expires through an entry that nobody
  // sees.
  for (const auto& child : panelQuest->Children()) child->CancelInvoke();
  BaseDialog::OnHide();
}

}  // namespace summit
