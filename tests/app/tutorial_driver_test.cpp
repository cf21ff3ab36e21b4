// The driver's commands and dump keys of the lessons, tips and hints, on the shipped content.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/summit_run.h"

namespace {

using nlohmann::json;

// The seed and the time are fixed so that deals and texts repeat. No --data folder is given, as
// these tests bring no prepared record.
testing_app::SummitRun Summit(const std::string& script) {
  return testing_app::RunSummit(std::string("--seed 3 --now '2026-12-23 10:00:00' --assets '") + SUMMIT_SOURCE_DIR + "/assets'", script);
}

// Skipping takes two steps: the press opens a question, seen in the second dump, and only `yes`
// leaves the lesson. The schedule then moves from 1, 0, 0 to 1, 0, 1.
TEST(TutorialDriver, ANewPlayerMeetsTheFirstLessonAndCanSkipIt) {
  const auto run = Summit("settle\ndump\npress skip-tutorial\nsettle\ndump\npress yes\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 600 ? run.errors.size() - 600 : 0);
  ASSERT_EQ(run.dumps.size(), 3u);
  const json& lesson = run.dumps[0];
  EXPECT_EQ(lesson["schedule"], json({1, 0, 0}));
  EXPECT_EQ(lesson["guide"]["shown"], true);
  EXPECT_NE(lesson["guide"]["text"].get<std::string>().find("5,000G"), std::string::npos);
  ASSERT_FALSE(lesson["hints"]["cards"].empty()) << "the welcome comes with the markers";
  EXPECT_TRUE(lesson["hints"]["cards"][0]["label"].is_string());
  EXPECT_EQ(lesson["hints"]["draw"], false);
  EXPECT_EQ(lesson["highlight"], nullptr);
  EXPECT_EQ(lesson["drawLocked"], false);

  EXPECT_EQ(run.dumps[1]["message"]["title"], "ATTENTION!!");
  const json& after = run.dumps[2];
  EXPECT_EQ(after["schedule"], json({1, 0, 1}));
  EXPECT_EQ(after["coins"], lesson["coins"]) << "skipping pays nothing";
}

// Four dumps follow one game: a hint on request, the hint gone after 3.2 seconds, the empty draw
// pile with its highlight, and the pile after the purchase.
TEST(TutorialDriver, HintsOnRequestAndTheHighlightOfTheFirstEmptyPile) {
  std::string script = "play 1 3\nwait 1\npress hint\ndump\nwait 3.2\ndump\n";
  // Forty draws are meant to outlast the pile. The run must end with status 0, so taps that find
  // it empty may not be refused.
  for (int i = 0; i < 40; ++i) script += "tap draw\nsettle\n";
  script += "dump\ntap guide\nsettle\ndump\n";
  const auto run = Summit(script);
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 600 ? run.errors.size() - 600 : 0);
  ASSERT_EQ(run.dumps.size(), 4u);
  const json& hinted = run.dumps[0];
  // Which hint appears depends on the deal: either cards are marked or the draw pile is.
  EXPECT_TRUE(!hinted["hints"]["cards"].empty() || hinted["hints"]["draw"] == true);
  EXPECT_EQ(run.dumps[1]["hints"], json({{"cards", json::array()}, {"draw", false}, {"targets", json::array()}}));
  const json& empty = run.dumps[2];
  EXPECT_EQ(empty["highlight"], "buy-step");
  EXPECT_EQ(empty["dialogs"], json({"GUI/Dialogs/Guide/GuideHelper"}));
  EXPECT_EQ(empty["guide"]["text"], "Oop! Our of hand cards?\nLet's try to add 5 more cards.");
  const json& bought = run.dumps[3];
  EXPECT_EQ(bought["highlight"], nullptr);
  // `tap guide` presses the highlighted control, here the offer of five cards. They fill the empty
  // pile, and the lower balance shows that they were paid for.
  EXPECT_EQ(bought["draw"].size(), 5u);
  EXPECT_LT(bought["coins"], empty["coins"]);
}

// The dump is taken after a short wait, while the introduction is still open and the lock is in
// force.
TEST(TutorialDriver, AnIntroductionLocksTheDrawPileUntilItsCardIsTaken) {
  const auto run = Summit("play 1 17\nwait 0.5\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 600 ? run.errors.size() - 600 : 0);
  const json& intro = run.dumps.at(0);
  EXPECT_EQ(intro["drawLocked"], true);
  EXPECT_EQ(intro["hints"]["targets"].size(), 1u);
  EXPECT_NE(intro["guide"]["text"].get<std::string>().find("Cobweb"), std::string::npos);
}

// Level 3 starts with nothing highlighted, so the second command of the script is the one refused.
TEST(TutorialDriver, TapGuideFailsWithoutAHighlight) {
  const auto run = Summit("play 1 3\ntap guide\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("line 2: no control is highlighted"), std::string::npos);
}

}  // namespace
