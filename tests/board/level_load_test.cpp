/*
 * These cases feed the game damaged or partly unknown level files. A file that cannot give a
 * playable level stops the load with a logged reason and a message box that leads back to the map.
 * An unknown card or obstacle kind is only logged and skipped, and the rest of the level goes on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/game_manager.h"
#include "engine/log.h"
#include "shell/message_box.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Logged;
using testing_board::Table;

TEST(LevelLoad, BrokenLevelFilesAreLoggedAndTheTableStaysUsable) {
  struct Case {
    const char* fixture;
    const char* logged;
  };
  // Each reason is matched as part of a log line. Files that parse can still fail, for example
  // when every card is of an unknown kind and none is left to lay out.
  for (auto [fixture, logged] : {
           Case{"", "LOAD LEVEL: level file Games/Levels/1/12 not found"},
           Case{"board/bad_json.json", "LOAD LEVEL: Games/Levels/1/12: not JSON"},
           Case{"board/wrong_type.json", "Cards[0].zIndex must be a whole number"},
           Case{"board/no_cards.json", "the level has no card to lay out"},
           Case{"board/only_unknown_kinds.json", "the level has no card to lay out"},
           Case{"board/no_draw_pile.json", "HandCount must be at least 1"},
           Case{"board/no_scale.json", "Scale must be above 0"},
       }) {
    Table table({.level = fixture});
    EXPECT_FALSE(table.Play()) << fixture;
    EXPECT_TRUE(Logged(logged)) << fixture;
    EXPECT_FALSE(table.Desk().IsPlaying);
    MessageBox* box = GameManager::Instance()->ShownMessageBox();
    ASSERT_TRUE(box) << fixture;
    EXPECT_EQ(box->content, "This level could not be loaded.");
    // Confirming the message starts the way home, and Settle lets the change of scene finish
    // before its name is read.
    box->OnClickOk();
    table.Settle();
    EXPECT_EQ(table.World().SceneName(), SceneName::HOME) << "back to the map";
  }
}

TEST(LevelLoad, CardsAndObstaclesWithoutTemplatesAreLeftOut) {
  Table table({.level = "board/unknown_kind.json"});
  table.Load();
  // The log is taken once and searched for both messages.
  const auto lines = engine::TakeLoggedLines();
  auto logged = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(logged("KHONG LOAD DC CARD: Games/Prefabs/Cards/99: no card of this kind can be made; the entry is left out"));
  EXPECT_TRUE(logged("KHONG LOAD DC CARD: Games/Prefabs/Cards/Seagull"));
  EXPECT_EQ(table.Desk().Pokers.size(), 1u);
  EXPECT_TRUE(table.Card(0));

  Table roped({.level = "board/unknown_obstacle.json"});
  ASSERT_TRUE(roped.Play());
  EXPECT_TRUE(Logged("EO TAO DC EXTRA: Vine: this obstacle cannot be made; the card goes without it"));
  // The card itself stays in the level, without the obstacle, and counts as uncovered like any
  // other.
  EXPECT_TRUE(roped.Card(0)->extras.empty());
  EXPECT_TRUE(roped.Desk().IsUpper(roped.Card(0)));
}

}  // namespace
