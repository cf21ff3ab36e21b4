/*
 * Builds the message box once and fills it anew for each message. Showing sets the texts, picks
 * the buttons for the kind and grows the panel from nothing; closing shrinks it again and
 * deactivates the node at the end. Both animations share one tween id, so that starting either one
 * first stops the other. OK and Yes run the callback, No drops it.
 */
#include "shell/message_box.h"

#include "engine/tween.h"

namespace summit {

namespace {
constexpr float kOpenTime = 0.3f;
}

MessageBox::MessageBox() : engine::Node("MessageBox") {
  auto* backdrop = engine::AddImage(*this, "backdrop", {4000, 2400}, engine::Color{0, 0, 0, 0.55f});
  backdrop->blocksRaycasts = true;
  panel = engine::AddImage(*this, "panel", {1000, 560}, engine::Color::Rgb(0x24476e), "ui/panel");
  panel->sprite->cornerRadius = 36;
  panel->blocksRaycasts = true;
  txtTitle = engine::AddText(*panel, "txtTitle", "", 60, {900, 90});
  txtTitle->label->bold = true;
  txtTitle->SetLocalPosition({0, 190, 0});
  txtContent = engine::AddText(*panel, "txtContent", "", 46, {880, 240});
  txtContent->SetLocalPosition({0, 30, 0});
  btnOk = panel->AddNew<engine::Button>("btnOk", "ok", engine::Vec2{320, 110});
  btnOk->SetLocalPosition({0, -190, 0});
  btnOk->SetCaption("OK");
  btnOk->AddListener([this] { OnClickOk(); });
  btnLeft = panel->AddNew<engine::Button>("btnLeft", "no", engine::Vec2{320, 110});
  btnLeft->SetLocalPosition({-200, -190, 0});
  btnLeft->sprite->color = engine::Color::Rgb(0x8a8f98);
  btnLeft->SetCaption("No");
  txtNo = btnLeft->FindChild("Caption");
  btnLeft->AddListener([this] { OnClickCancel(); });
  btnRight = panel->AddNew<engine::Button>("btnRight", "yes", engine::Vec2{320, 110});
  btnRight->SetLocalPosition({200, -190, 0});
  btnRight->SetCaption("Yes");
  txtYes = btnRight->FindChild("Caption");
  btnRight->AddListener([this] { OnClickYes(); });
}

void MessageBox::ShowMessageBox(const std::string& t, const std::string& c, MESSAGETYPE kind, CallbackOk cb) {
  title = t;
  content = c;
  type = kind;
  callback = std::move(cb);
  engine::SetText(txtTitle, title);
  engine::SetText(txtContent, content);
  shown_ = true;
  // A previous message may still be shrinking, and the end of that tween would deactivate the node
  // under the new message. The node is not activated here, so IsShown() also depends on the caller
  // having it active.
  engine::tween::Kill(TweenId());
  panel->SetLocalScale(0);
  engine::tween::Scale(*panel, 1, kOpenTime).SetId(TweenId());
  btnOk->SetActive(type == MESSAGETYPE::OK);
  btnLeft->SetActive(type == MESSAGETYPE::YES_NO);
  btnRight->SetActive(type == MESSAGETYPE::YES_NO);
}

void MessageBox::ShowMessageBox(const std::string& c, MESSAGETYPE kind, CallbackOk cb) {
  ShowMessageBox("", c, kind, std::move(cb));
}

void MessageBox::Confirm() {
  // Closing before the callback runs lets the callback open the next message at once.
  CallbackOk confirmed = std::move(callback);
  CloseMessageBox();
  if (confirmed) confirmed();
}

void MessageBox::OnClickOk() { Confirm(); }
void MessageBox::OnClickYes() { Confirm(); }

// The callback is dropped without a call, so the caller gets no word of a "No".
void MessageBox::OnClickCancel() {
  CloseMessageBox();
}

void MessageBox::CloseMessageBox() {
  callback = nullptr;
  // The box counts as closed from here on, although the panel is still visible for the 0.3 seconds
  // it takes to shrink.
  shown_ = false;
  engine::tween::Kill(TweenId());
  engine::tween::Scale(*panel, 0, kOpenTime).SetId(TweenId()).OnComplete([this] { SetActive(false); });
}

void MessageBox::SetText(const std::string&, const std::string&) {}

}  // namespace summit
