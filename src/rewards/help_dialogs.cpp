/*
 * Builds two dialogs: a tabbed reader for the rules, and a form that hands a typed message to the
 * player's mail program. The help pages sit in one table, and a page's index there also picks its
 * tab, so text and highlight stay in step. The support form refuses a blank message, otherwise
 * turns it into a mail address with an encoded subject and body and tries to open that. Either way
 * the form then closes, and a notification tells the player how it went. Showing a dialog again
 * starts it afresh, on the first page or with an empty field.
 */
#include "rewards/help_dialogs.h"

#include <fmt/format.h>

#include "config/addresses.h"
#include "shell/game_manager.h"

namespace summit {

using engine::Color;

namespace {
constexpr engine::Vec2 kPanel{1320, 900};
const Color kText = Color::Rgb(0xe8f0ff), kTab = Color::Rgb(0x24507a), kTabOn = Color::Rgb(0x3b7dd8);

// Works byte by byte, so a character of several bytes becomes several escapes: a space gives %20,
// and an "é" in UTF-8 gives %C3%A9.
std::string PercentEncoded(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, a byte above 0x7F would be negative and format wrongly without this
    // cast.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                       c == '_' || c == '~';
    // The two-digit padding matters for small values: a line break, byte 10, must become %0A and
    // not %A.
    out += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
  }
  return out;
}

// An empty text is blank too, since the search finds nothing in it. Only spaces and tabs count as
// blank; a line break counts as text.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }
}  // namespace

// The table is built on the first call and lives until the program ends, so references to it stay
// valid.
const std::vector<HelpDialog::Page>& HelpDialog::Pages() {
  static const std::vector<Page> pages = {
      {"help-rules", "Rules",
       "• Clear the desk to win the level.\n"
       "• Tap an open card one rank above or below the top card of the pile: a 7 goes on a 6 or an 8, and "
       "kings and aces go on each other. When nothing fits, tap the draw pile for a new top card.\n"
       "• Cards taken in a row without drawing make a streak: each pays more coins than the one before, and "
       "every fifth card completes a grade that pays a bonus.\n"
       "• Stars: one for winning, one for a grade, one for three grades.\n"
       "• Out of cards? Buy five more, take a bonus break for three, or end the level. Undo takes a move back "
       "for coins."},
      {"help-cards", "Special cards",
       "• Wild card: goes on any card, and any card goes on it.\n"
       "• Golden card: while it is on the pile, tap any open card to take it.\n"
       "• Coin card: pays a purse of coins when you take it.\n"
       "• Colour card: every open card of its colour follows it (black: spades and clubs; red: hearts and "
       "diamonds).\n"
       "• Fox card: brings three more cards to your draw pile.\n"
       "• Fork and snake: tap one while the other lies open, and both leave the desk.\n"
       "• Rocket card: on the pile, it fires rockets at the open cards."},
      {"help-obstacles", "Obstacles",
       "• Cobweb: the first card that matches it tears the web away and is used up. Match the card again to "
       "take it.\n"
       "• Bomb: once open it counts down from 30 seconds. Take its card in time, or the level is lost."},
      {"help-boosters", "Boosters",
       "• Pick boosters on a level's detail before you play; the bar of the card table uses them during "
       "play.\n"
       "• Full Flip: every desk card starts face up.\n"
       "• Double Streak: each card counts twice for the streak and its coins.\n"
       "• Blessing: a fox, golden, colour or rocket card joins your draw pile.\n"
       "• Burn Web: burns the cobwebs of the open cards.\n"
       "• Snake Charmer and Defuse: take the open snakes, or the open bombs, off the desk.\n"
       "• Wild Card and Rocket: put their card on the pile at once."},
  };
  return pages;
}

HelpDialog::HelpDialog() : BaseDialog("HelpDialog", kPanel) {
  AddTitle("HOW TO PLAY");
  AddCloseButton();
  const auto& pages = Pages();
  constexpr float kTabWidth = 290, kTabGap = 14;
  // Centres the row of tabs on the panel. With four pages the pitch is 304, so the first tab lies
  // at -304 × 3 / 2 = -456 and the others at -152, 152 and 456. The row is then 1202 wide in a
  // panel of 1320, so a fifth tab of this width would not fit.
  const float first = -(kTabWidth + kTabGap) * static_cast<float>(pages.size() - 1) / 2;
  for (size_t i = 0; i < pages.size(); ++i) {
    auto* tab = AddButton("tab", pages[i].command, pages[i].tab, {first + (kTabWidth + kTabGap) * static_cast<float>(i), 255},
                          {kTabWidth, 84});
    tab->FindChild("Caption")->label->fontSize = 34;
    tab->AddListener([this, i] { ShowPage(i); });
    tabs.push_back(tab);
  }
  auto* field = engine::AddImage(*panel, "field", {1200, 560}, Color{0, 0, 0, 0.3f}, "ui/panel");
  field->sprite->cornerRadius = 24;
  field->SetLocalPosition({0, -80, 0});
  txtHelp = engine::AddText(*field, "txtHelp", "", 34, {1130, 520}, kText, engine::TextAlign::Left);
}

void HelpDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  ShowPage(0);
}

void HelpDialog::ShowPage(size_t page) {
  // An index past the last page changes nothing: text, highlight and current page stay as they
  // were.
  if (page >= Pages().size()) return;
  page_ = page;
  engine::SetText(txtHelp, Pages()[page].text);
  for (size_t i = 0; i < tabs.size(); ++i) tabs[i]->sprite->color = i == page ? kTabOn : kTab;
}

// An address that already has a query is continued with "&", any other starts one with "?". The
// message "Hi there" adds ?subject=Summit%20Solitaire&body=Hi%20there. Encoding the message keeps
// an "&" or "#" typed by the player from cutting the body short.
std::string SupportMail(const std::string& support, const std::string& message) {
  const char* joint = support.find('?') == std::string::npos ? "?" : "&";
  return support + joint + "subject=" + PercentEncoded("Summit Solitaire") + "&body=" + PercentEncoded(message);
}

SupportDialog::SupportDialog() : BaseDialog("SupportDialog", {1180, 640}) {
  AddTitle("SUPPORT");
  AddCloseButton();
  auto* info = engine::AddText(*panel, "txtInfo",
                               "Something wrong, or a question? Write to us here.\nSend opens your mail program with the message.",
                               34, {1060, 110}, Color::Rgb(0xb9d3ee));
  info->SetLocalPosition({0, 130, 0});
  inputSupport = panel->AddNew<engine::InputField>("inputSupport", engine::Vec2{1040, 96}, "Your message");
  inputSupport->characterLimit = kLimit;
  inputSupport->SetLocalPosition({0, 10, 0});
  txtProblem = engine::AddText(*panel, "txtProblem", "", 30, {1000, 44}, Color::Rgb(0xff8a80));
  txtProblem->SetLocalPosition({0, -75, 0});
  auto* send = AddButton("btSubmit", "send", "Send", {0, -200}, {340, 110});
  send->sprite->color = Color::Rgb(0x3fa34d);
  send->AddListener([this] { ClickSubmit(); });
}

void SupportDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  inputSupport->SetText("");
  engine::SetText(txtProblem, "");
}

void SupportDialog::ClickSubmit() {
  // A refused message leaves the dialog open, with the reason under the field; showing the dialog
  // again clears it.
  if (IsBlank(inputSupport->text)) {
    engine::SetText(txtProblem, "Write a few words first.");
    return;
  }
  const std::string& support = Addresses::Get().support;
  const bool opened = OpenAddress(SupportMail(support, inputSupport->text));
  inputSupport->Blur();
  auto* gm = GameManager::Instance();
  // The dialog goes whether or not the mail program opened, so the outcome is told in a
  // notification and not in txtProblem, which is hidden with it.
  gm->OnHideDialog(this);
  // Searching backwards from position 0 matches the prefix only at the very start. Dropping its 7
  // characters leaves an address the player can read and copy.
  const std::string address = support.rfind("mailto:", 0) == 0 ? support.substr(7) : support;
  gm->ShowNotification(opened ? "Thank you! Your mail program has the message." : "Please write to " + address);
}

}  // namespace summit
