/*
 * Shows banner texts one at a time. Show starts the animation when the banner is idle and
 * otherwise puts the text on the stack; the end of each animation takes the next text from there,
 * until the stack is empty.
 */
#include "shell/notification.h"

#include "engine/tween.h"
#include "engine/ui.h"

namespace summit {

namespace {
// With the node's own offset of 150 the hidden centre is at 600, and half the panel's height of
// 120 puts its lower edge at 540, the top of a 1080-unit canvas.
constexpr float kShownY = 330, kHiddenY = 450;
}

Notification::Notification() : engine::Node("Notification") {
  panel = engine::AddImage(*this, "panel", {1000, 120}, engine::Color{1, 1, 1, 0.96f}, "ui/banner");
  panel->sprite->cornerRadius = 30;
  SetLocalPosition({0, 150, 0});  // so that the hidden position lies just above the screen
  panel->SetLocalPosition({0, kHiddenY, 0});
  txtContent = engine::AddText(*panel, "txtContent", "", 44, {940, 100});
}

void Notification::Show(const std::string& text) {
  if (!isComplete) {
    contents.push(text);
    return;
  }
  Run(text);
}

void Notification::Run(const std::string& text) {
  isComplete = false;
  content = text;
  engine::SetText(txtContent, text);
  panel->SetLocalPosition({0, kHiddenY, 0});
  engine::tween::NewSequence(this)
      .Append(engine::tween::LocalMoveY(*panel, kShownY, 0.2f))
      .AppendInterval(1.0f)
      .Append(engine::tween::LocalMoveY(*panel, kHiddenY, 0.2f))
      .AppendCallback([this] {
        // Run sets this back to false when a text is waiting, so it stays true only once the stack
        // is empty. If B and then C arrive during A, C is shown next and B last.
        isComplete = true;
        if (!contents.empty()) {
          std::string next = contents.top();
          contents.pop();
          Run(next);
        }
      });
}

}  // namespace summit
