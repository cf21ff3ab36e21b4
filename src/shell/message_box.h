/*
 * A message box that is reused from one message to the next: it holds the texts, the kind and a
 * single callback, which OK and Yes both reach through Confirm.
 */
#pragma once

#include <string>

#include "engine/ui.h"
#include "shell/shell_types.h"

namespace summit {

class MessageBox : public engine::Node {
 public:
  MessageBox();
  void ShowMessageBox(const std::string& title, const std::string& content, MESSAGETYPE type, CallbackOk callback);
  void ShowMessageBox(const std::string& content, MESSAGETYPE type, CallbackOk callback);
  void OnClickOk();
  void OnClickYes();
  void OnClickCancel();
  void CloseMessageBox();
  void SetText(const std::string& yes, const std::string& no);
  // False as soon as closing starts, even though the node stays active until the panel has shrunk.
  bool IsShown() const { return ActiveInHierarchy() && shown_; }

  engine::Node* panel = nullptr;
  engine::Node* txtTitle = nullptr;
  engine::Node* txtContent = nullptr;
  engine::Node* txtYes = nullptr;
  engine::Node* txtNo = nullptr;
  engine::Button* btnOk = nullptr;
  engine::Button* btnLeft = nullptr;
  engine::Button* btnRight = nullptr;
  std::string title, content;
  MESSAGETYPE type = MESSAGETYPE::OK;
  CallbackOk callback;

 private:
  void Confirm();
  // Carries the node's Id(), so that one box does not stop the tween of another.
  std::string TweenId() const { return "MessageBox_" + std::to_string(Id()); }
  bool shown_ = false;
};

}  // namespace summit
