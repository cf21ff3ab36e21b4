/*
 * Builds the panels of three dialogs and answers whoever opened them. RegisterServiceDialogs ties
 * the classes to their resource paths, GameManager creates them from there, and the caller then
 * starts one with Watch or Ask, or passes the leaderboard its rows as `data`. The break and the
 * sign-in hold a caller's callbacks until success, closing, or destruction with the scene. On
 * success and on closing the callbacks are moved out of the member before they run, so a later way
 * out finds nothing left to call.
 */
#include "services/service_dialogs.h"

#include <algorithm>
#include <cmath>

#include "engine/tween.h"
#include "engine/wall_clock.h"
#include "engine/world.h"
#include "services/facebook_manager.h"
#include "shell/game_manager.h"

namespace summit {

namespace tw = engine::tween;
using engine::Color;

namespace {
const Color kSoftText = Color::Rgb(0xb9d3ee), kGold = Color::Rgb(0xffd45c);

engine::Node* AddParagraph(engine::Node& panel, const char* name, const std::string& text, float y, float width, float height) {
  auto* node = engine::AddText(panel, name, text, 38, {width, height}, kSoftText);
  node->SetLocalPosition({0, y, 0});
  return node;
}

template <class T>
void AddTemplate(engine::World& world, const char* path) {
  world.GetResources().RegisterTemplate(path, [] { return std::make_unique<T>(); });
}
}  // namespace

BonusBreakDialog::BonusBreakDialog() : BaseDialog("BonusBreakDialog", {940, 620}) {
  AddTitle("BONUS BREAK");
  AddParagraph(*panel, "txtInfo",
               "This game shows no adverts.\nTake a five-second break instead\nand the reward is yours.", 110, 820, 170);
  txtCount = engine::AddText(*panel, "txtCount", "5", 110, {200, 130}, kGold);
  txtCount->label->bold = true;
  txtCount->label->outline = 3;
  txtCount->SetLocalPosition({0, -60, 0});
  auto* frame = engine::AddImage(*panel, "progressFrame", {620, 36}, Color::Rgb(0x10243a), "ui/bar_frame");
  frame->sprite->cornerRadius = 18;
  frame->SetLocalPosition({0, -170, 0});
  imgProgress = engine::AddImage(*frame, "imgProgress", {620, 36}, Color::Rgb(0x8a55c7), "ui/bar_fill");
  imgProgress->SetLocalPosition({-310, 0, 0});
  // The pivot sits on the bar's left edge, and x = -310 is half of the frame's 620 width, so the
  // bar starts at the frame's left end.
  imgProgress->sprite->pivot = {0, 0.5f};
  imgProgress->sprite->cornerRadius = 18;
  AddParagraph(*panel, "txtLeave", "Closing it now gives no reward.", -245, 820, 50)->label->fontSize = 30;
  AddCloseButton();
}

void BonusBreakDialog::Watch(AdvertClient::VideoEvents events) {
  events_ = std::move(events);
  running_ = true;
  // A count left from an earlier Watch would go on writing to the same text and bar, and would
  // finish too.
  tw::Kill(CountId());
  engine::SetText(txtCount, std::to_string(static_cast<int>(kSeconds)));
  imgProgress->sprite->fillAmount = 0;
  tw::Value(this, 0, kSeconds, kSeconds, [this](float t) {
    // Rounds up, so t = 4.2 still shows 1. The 1e-4 absorbs float error at whole seconds: a t just
    // short of 1 shows 4, not 5 again.
    engine::SetText(txtCount, std::to_string(static_cast<int>(std::ceil(kSeconds - t - 1e-4f))));
    imgProgress->sprite->fillAmount = t / kSeconds;
  })
      .SetId(CountId())
      .OnComplete([this] { Finish(); });
}

// running_ drops first, so a close or a destruction set off by the callbacks does not report
// `closed` again. The order is reward, hide, `closed`.
void BonusBreakDialog::Finish() {
  running_ = false;
  AdvertClient::VideoEvents events = std::move(events_);
  events_ = {};
  if (events.rewarded) events.rewarded();
  GameManager::Instance()->OnHideDialog(this);
  if (events.closed) events.closed();
}

// The count is killed before anything else, or it could still reach Finish and pay the reward
// while the panel shrinks. running_ is read before it is cleared: it is already false after
// Finish, so closing again during the shrink reports nothing.
void BonusBreakDialog::OnCloseDialog() {
  tw::Kill(CountId());
  const bool early = running_;
  running_ = false;
  AdvertClient::VideoEvents events = std::move(events_);
  events_ = {};
  BaseDialog::OnCloseDialog();
  if (early && events.closed) events.closed();
}

void BonusBreakDialog::OnDestroy() {
  // Gone with its scene before the end: the break was left early.
  if (running_ && events_.closed) events_.closed();
  running_ = false;
}

SignInDialog::SignInDialog() : BaseDialog("SignInDialog", {940, 640}) {
  AddTitle("SIGN IN");
  AddParagraph(*panel, "txtInfo", "Choose a display name for your profile.\nIt stays on this computer.", 130, 820, 110);
  inputName = panel->AddNew<engine::InputField>("inputName", engine::Vec2{640, 96}, "Your name");
  inputName->characterLimit = kDisplayNameLimit;
  inputName->SetLocalPosition({0, 10, 0});
  txtProblem = engine::AddText(*panel, "txtProblem", "", 30, {820, 44}, Color::Rgb(0xff8a80));
  txtProblem->SetLocalPosition({0, -75, 0});
  auto* signIn = AddButton("btSignIn", "ok", "Sign in", {0, -200}, {340, 110});
  signIn->sprite->color = Color::Rgb(0x3fa34d);
  signIn->AddListener([this] { ClickSignIn(); });
  AddCloseButton();
}

void SignInDialog::Ask(const std::string& name, Answer answer) {
  Reply(std::nullopt);  // a question still open is left unanswered no more
  answer_ = std::move(answer);
  inputName->SetText(name);
  // Ready for typing: the suggested name goes with the first key.
  inputName->Focus();
  inputName->SelectAll();
  engine::SetText(txtProblem, "");
}

// A refused name leaves the dialog up and the answer pending. An accepted one hides through
// GameManager, not OnCloseDialog, which would reply with no name and use up the answer.
void SignInDialog::ClickSignIn() {
  const auto name = PlainDisplayName(inputName->text);
  if (!name) {
    engine::SetText(txtProblem, "Use 1 to 24 characters, without < or >.");
    return;
  }
  inputName->Blur();
  GameManager::Instance()->OnHideDialog(this);
  Reply(name);
}

void SignInDialog::OnCloseDialog() {
  inputName->Blur();
  BaseDialog::OnCloseDialog();
  Reply(std::nullopt);
}

void SignInDialog::OnDestroy() { Reply(std::nullopt); }

// Answers an Ask at most once. The callback is moved out and the member set to null before the
// call, since a moved-from std::function has an unspecified state and the callback may itself call
// Ask, whose new answer must survive.
void SignInDialog::Reply(std::optional<std::string> name) {
  Answer answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(std::move(name));
}

LeaderboardDialog::LeaderboardDialog() : BaseDialog("LeaderboardDialog", {940, 760}) {
  AddTitle("LEADERBOARD");
  txtBest = engine::AddText(*panel, "txtBest", "", 54, {820, 80}, kGold);
  txtBest->label->bold = true;
  txtBest->label->outline = 2;
  txtBest->SetLocalPosition({0, 200, 0});
  auto* caption = engine::AddText(*panel, "txtRecentTitle", "Recent scores", 36, {820, 50}, kSoftText);
  caption->SetLocalPosition({0, 120, 0});
  panelRecent = panel->AddNew<engine::Node>("panelRecent");
  panelRecent->SetLocalPosition({0, 60, 0});
  AddParagraph(*panel, "txtLocal", "Your scores stay on this computer.", -320, 820, 50)->label->fontSize = 30;
  AddCloseButton();
}

void LeaderboardDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  // GameManager keeps the dialog and shows it again within a scene, so lines of the last showing
  // are still here.
  for (auto& line : panelRecent->Children()) line->Destroy();
  // The pointer form of any_cast gives null for an empty `data` or another type, which then reads
  // as no scores.
  const auto* rows = std::any_cast<std::vector<engine::JournalRow>>(&data);
  int64_t best = 0;
  if (rows) {
    // The best counts all rows, not just the six listed below; a row without a value counts as 0.
    for (const auto& row : *rows) best = std::max(best, row.value.value_or(0));
  }
  engine::SetText(txtBest, best > 0 ? "Your best: level " + std::to_string(best) : "No scores yet: win a level!");
  for (size_t i = 0; rows && i < rows->size() && i < kRecent; ++i) {
    const engine::JournalRow& row = (*rows)[i];
    const engine::DateTime at = engine::FromTicks(row.at);
    const std::string text = "Level " + std::to_string(row.value.value_or(0)) + "   " +
                             engine::FormatDateTime(at).substr(0, 16);
    auto* line = engine::AddText(*panelRecent, "txtScore", text, 36, {720, 50});
    line->SetLocalPosition({0, -58.0f * static_cast<float>(i), 0});
  }
}

void RegisterServiceDialogs(engine::World& world) {
  AddTemplate<BonusBreakDialog>(world, BonusBreakDialog::kPath);
  AddTemplate<SignInDialog>(world, SignInDialog::kPath);
  AddTemplate<LeaderboardDialog>(world, LeaderboardDialog::kPath);
}

}  // namespace summit
