#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "shell/base_dialog.h"

namespace summit {

// How the game is played, in four short pages: the rules, the special cards, the obstacles and
// the boosters, one tab each.
class HelpDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Help/Help";
  struct Page {
    const char* command;
    const char* tab;
    const char* text;
  };
  static const std::vector<Page>& Pages();
  HelpDialog();
  void OnShow(std::any data) override;
  void ShowPage(size_t page);
  size_t CurrentPage() const { return page_; }

  engine::Node* txtHelp = nullptr;
  std::vector<engine::Button*> tabs;

 private:
  size_t page_ = 0;
};

// A message to the game's support: it opens the player's mail program with the message written.
class SupportDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Support/Support";
  static constexpr size_t kLimit = 200;
  SupportDialog();
  void OnShow(std::any data) override;
  void ClickSubmit();

  engine::InputField* inputSupport = nullptr;
  engine::Node* txtProblem = nullptr;
};

// The mail address of `support` with `message` as the mail's text, every byte outside the
// unreserved characters percent-encoded.
std::string SupportMail(const std::string& support, const std::string& message);

}  // namespace summit
