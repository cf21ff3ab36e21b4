/*
 * Two views of log text. The dialog takes a snapshot of LogManager's log when it is shown, cuts it
 * to the newest lines and sizes its scroll content to fit; text logged while it is open does not
 * appear by itself. The on-screen view instead compares GameManager's message and the screen size
 * with what it last laid out at each Refresh, and does the layout again only when one of them
 * changed.
 */
#include "shell/log_dialog.h"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>

#include "engine/sdl_text.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/utils.h"

namespace summit {

namespace {
constexpr engine::Vec2 kPanel{1300, 860};
constexpr engine::Vec2 kField{1160, 560};
constexpr float kFontSize = 30;

// The newest `keep` lines of a log, with a note of how many came before.
std::string NewestLines(const std::string& log, size_t keep) {
  // Counts line ends, plus one for a last line without one. With keep = 2, "a\nb\nc" has 3 lines,
  // so skip is 1, the text is cut after the first line end, and the result is "(1 earlier
  // lines)\nb\nc".
  size_t lines = static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
  if (!log.empty() && log.back() != '\n') ++lines;
  if (lines <= keep) return log;
  size_t skip = lines - keep, at = 0;
  for (size_t i = 0; i < skip; ++i) at = log.find('\n', at) + 1;
  return fmt::format("({} earlier lines)\n{}", skip, std::string_view(log).substr(at));
}
}  // namespace

LogDialog::LogDialog() : BaseDialog("LogDialog", kPanel) {
  AddTitle("Log");
  AddCloseButton();
  scroll = panel->AddNew<engine::ScrollView>("Scroll", kField);
  scroll->horizontal = false;
  scroll->SetLocalPosition({0, 10, 0});
  engine::AddImage(*scroll, "field", kField, engine::Color{0, 0, 0, 0.35f})->sprite->cornerRadius = 16;
  txtLog = engine::AddText(*scroll->content, "txtLog", "", kFontSize, {kField.x - 40, kField.y}, engine::Color::Rgb(0xe8f0ff),
                           engine::TextAlign::Left);
  engine::Button* clear = AddButton("btClear", "clear", "Clear", {0, -kPanel.y / 2 + 90});
  clear->AddListener([this] { OnCickClear(); });
}

void LogDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  auto* logs = LogManager::Instance();
  ShowText(logs ? logs->getLog() : std::string());
}

void LogDialog::OnCickClear() {
  if (auto* logs = LogManager::Instance()) logs->OnClear();
  ShowText({});
}

void LogDialog::ShowText(const std::string& log) {
  engine::Label& label = *txtLog->label;
  label.text = NewestLines(log, kShownLines);
  // The field grows to the text's height, at least the view's.
  label.box.y = 0;
  // Measured text plus 20 units of margin: 800 units of text give 820, while 300 give the view's
  // own 560. The text node is placed by its centre, hence half the height below the top of the
  // content.
  const float height = std::max(kField.y, engine::MeasureLabel(label).y + 20);
  label.box.y = height;
  txtLog->SetLocalPosition({kField.x / 2, -height / 2, 0});
  scroll->contentSize = {kField.x, height};
  // Back to the top, since the old scroll position belonged to the previous text.
  scroll->SetPosition({0, 0});
}

DebugLogView::DebugLogView() : MonoSingleton("DebugLogView") {
  canvas_ = AddNew<engine::Canvas>("DebugLog", engine::SortingLayer::Loading, 1000);
  clear_ = canvas_->AddNew<engine::Button>("Clear", "clear-log", engine::Vec2{100, 30});
  clear_->SetCaption("Clear");
  clear_->AddListener([] {
    if (auto* gm = GameManager::TryInstance()) gm->OnClickLog();
  });
  text_ = engine::AddText(*canvas_, "logMessage", "", 20, {0, 0}, engine::Color::Rgb(0xff2020), engine::TextAlign::Left);
  canvas_->SetActive(false);
}

void DebugLogView::Refresh() {
  // TryInstance, because a refresh must not create a manager just to find that the log is off.
  auto* gm = GameManager::TryInstance();
  auto* world = GetWorld();
  const bool on = gm && world && gm->isLog;
  if (canvas_->ActiveSelf() != on) canvas_->SetActive(on);
  if (!on) return;
  const int w = world->ScreenWidth(), h = world->ScreenHeight();
  // Nothing to lay out again. The stored size starts at 0 × 0, so the first refresh with the log
  // on passes this check on any real screen.
  if (gm->logMessage == shown_ && w == screenW_ && h == screenH_) return;
  world->MarkAllChanged();  // refreshed between frames
  shown_ = gm->logMessage;
  screenW_ = w;
  screenH_ = h;
  // Screen pixels into canvas units: the canvas is 1080 units high whatever the screen.
  const float k = 1080.0f / static_cast<float>(h);
  // The left edge in canvas units: -960 on a 1920 × 1080 screen. The button's centre is then moved
  // in by half its size, which puts its corner in the screen's corner.
  const float left = -540.0f * static_cast<float>(w) / static_cast<float>(h), top = 540;
  clear_->sprite->size = {100 * k, 30 * k};
  clear_->SetLocalPosition({left + 50 * k, top - 15 * k, 0});
  if (engine::Node* caption = clear_->FindChild("Caption")) {
    caption->label->box = clear_->sprite->size;
    caption->label->fontSize = 20 * k;
  }
  engine::Label& label = *text_->label;
  label.text = shown_;
  // The screen height cancels out against k, so the font is 43.2 canvas units, or 4% of the
  // height, on every screen.
  label.fontSize = 2.0f * static_cast<float>(h) / 50 * k;
  label.box = {static_cast<float>(w) * k, 0};
  const float height = std::max(1.0f, engine::MeasureLabel(label).y);
  label.box.y = height;
  // The top edge of the text lies 64.8 units below the screen's top, at y = 475.2, however tall
  // the text is.
  text_->SetLocalPosition({0, top - 0.06f * 1080 - height / 2, 0});
}

}  // namespace summit
