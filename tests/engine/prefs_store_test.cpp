/*
 * Checks a key-value store kept in a database file, along with its journals, tables and grouped
 * writes. Several tests write in an inner scope, let the store's destructor close the file, and
 * read through a second store, so what they see has come from the disk and not from memory. Writes
 * that do not reach the disk report false. Tests that use a file work in a temporary folder of
 * their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/prefs_store.h"

namespace fs = std::filesystem;

namespace {
// The random number keeps runs at the same time out of each other's folder. The caller removes it.
fs::path TempFolder() {
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / ("summit-prefs-test-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}
}  // namespace

TEST(PrefsStore, WhatIsSetSurvivesReopening) {
  const fs::path dir = TempFolder();
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir / "prefs.db"));
    EXPECT_TRUE(store.Set("DADIDIRUD_DATA", "{\"a\":1}"));
    EXPECT_TRUE(store.Set("DADIDIRUD_DATA", "{\"a\":2}"));
    // The length is given because a C string would stop at the NUL: 8 characters go in, and 8 must
    // come back.
    EXPECT_TRUE(store.Set("other", std::string("with\0nul", 8)));
  }
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(dir / "prefs.db"));
  EXPECT_EQ(store.Get("DADIDIRUD_DATA").value_or(""), "{\"a\":2}");
  EXPECT_EQ(store.Get("other").value_or("").size(), 8u);
  EXPECT_FALSE(store.Get("missing").has_value());
  EXPECT_TRUE(store.Delete("other"));
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"DADIDIRUD_DATA"}));
  store.Close();
  fs::remove_all(dir);
}

TEST(PrefsStore, AStoreThatCannotBeOpenedReportsItAndKeepsValuesInMemory) {
  const fs::path dir = TempFolder();
  fs::create_directories(dir / "prefs.db");  // a folder where the file should be
  engine::PrefsStore store;
  EXPECT_FALSE(store.Open(dir / "prefs.db"));
  EXPECT_FALSE(store.IsPersistent());
  // False means the value is not on disk; this store still holds it in memory, as the next line
  // reads.
  EXPECT_FALSE(store.Set("key", "value"));  // reported, not pretended
  EXPECT_EQ(store.Get("key").value_or(""), "value");
  fs::remove_all(dir);
}

TEST(PrefsStore, WriteAheadLogStaysShortWhenValuesAreSetWithoutPause) {
  const fs::path dir = TempFolder();
  const fs::path file = dir / "prefs.db";
  std::string value(40000, 'x');
  size_t longestLog = 0;
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    // Each pass stores about 40 kB, 12 MB over 300 passes, so the log stays under 5 MiB only if it
    // is emptied into the database along the way.
    for (int i = 0; i < 300; ++i) {
      value.resize(40000 + i % 7);  // a new size rewrites every page of the value
      value[static_cast<size_t>(i)] = 'a';
      ASSERT_TRUE(store.Set("big", value));
      longestLog = std::max<size_t>(longestLog, fs::file_size(dir / "prefs.db-wal"));
    }
  }
  EXPECT_LT(longestLog, 5u << 20) << "300 sets of 40 kB unchecked would leave a log of about 13 MB";
  EXPECT_FALSE(fs::exists(dir / "prefs.db-wal") && fs::file_size(dir / "prefs.db-wal") > 0) << "closing empties the log";
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.Get("big"), value);
  store.Close();
  fs::remove_all(dir);
}

TEST(PrefsJournal, KeepsTheNewestRowsInOrderAcrossReopening) {
  const fs::path dir = TempFolder();
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir / "prefs.db"));
    EXPECT_TRUE(store.Newest("events", 10).empty()) << "a journal never written reads as empty";
    // The limit is 3 rows, so of 1 to 5 only 3, 4 and 5 stay. Row 3 has no value, which must come
    // back as none and not as 0.
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(store.Append("events", {i, "E" + std::to_string(i), i == 3 ? std::nullopt : std::optional<int64_t>(i * 10)}, 3));
  }
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(dir / "prefs.db"));
  using Row = engine::JournalRow;
  EXPECT_EQ(store.Newest("events", 10), (std::vector<Row>{{5, "E5", 50}, {4, "E4", 40}, {3, "E3", std::nullopt}}));
  EXPECT_EQ(store.Newest("events", 1), (std::vector<Row>{{5, "E5", 50}}));
  EXPECT_TRUE(store.Append("events", {6, "E6", 60}, 3));
  // Row 6 pushes out row 3, leaving 6, 5, 4 with the newest first.
  EXPECT_EQ(store.Newest("events", 10).back(), (Row{4, "E4", 40})) << "the oldest row goes";
  EXPECT_TRUE(store.Newest("other", 10).empty()) << "journals are apart";
  EXPECT_TRUE(store.Get("events") == std::nullopt) << "and apart from the preferences";
  store.Close();
  fs::remove_all(dir);
}

TEST(PrefsJournal, NamesAreBoundAsTextAndOnlyPlainJournalNamesAreTaken) {
  const fs::path dir = TempFolder();
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(dir / "prefs.db"));
  // Pasted into a statement, the quote would end the text and the rest would run as SQL. Bound as
  // a value it comes back unchanged.
  const std::string quoted = "x'); DROP TABLE prefs; --";
  EXPECT_TRUE(store.Set("key", "value"));
  EXPECT_TRUE(store.Append("events", {1, quoted, std::nullopt}, 10));
  EXPECT_EQ(store.Newest("events", 1).at(0).name, quoted);
  // The name prefs is plain lower case but refused all the same; the value set above must survive.
  for (const char* name : {"prefs", "", "Events", "events; DROP TABLE prefs", "ev3nts"}) {
    EXPECT_FALSE(store.Append(name, {1, "E", 1}, 10)) << name;
    EXPECT_TRUE(store.Newest(name, 10).empty()) << name;
  }
  EXPECT_EQ(store.Get("key").value_or(""), "value");
  store.Close();
  fs::remove_all(dir);
}

TEST(PrefsJournal, AStoreWithoutAFileKeepsItsJournalsInMemory) {
  engine::PrefsStore store;
  // Open was not called, yet the limit of 2 still holds: of 0 to 4, rows 4 and 3 remain.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.Append("events", {i, "E", i}, 2)) << "reported, not pretended";
  EXPECT_EQ(store.Newest("events", 10), (std::vector<engine::JournalRow>{{4, "E", 4}, {3, "E", 3}}));
}

TEST(PrefsStore, RowsOfATableSurviveReopeningAndGainNewColumns) {
  const fs::path dir = TempFolder();
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir / "prefs.db"));
    EXPECT_TRUE(store.AddRow("plays", {{"at", 5}, {"won", 1}}));
    // The row written before this column existed reads back with 0 in it.
    EXPECT_TRUE(store.AddRow("plays", {{"at", 9}, {"won", 0}, {"stars", 3}}));  // a column added later
  }
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(dir / "prefs.db"));
  const auto rows = store.Rows("plays");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::map<std::string, int64_t>{{"at", 5}, {"won", 1}, {"stars", 0}}));
  EXPECT_EQ(rows[1], (std::map<std::string, int64_t>{{"at", 9}, {"won", 0}, {"stars", 3}}));
  EXPECT_TRUE(store.Rows("never_made").empty());
  for (const char* bad : {"Plays", "plays; DROP TABLE prefs", "", "9lives"}) EXPECT_FALSE(store.AddRow(bad, {{"at", 1}})) << bad;
  // Column names are checked like table names, because SQL can bind values but not names.
  EXPECT_FALSE(store.AddRow("plays", {{"at) VALUES(1); --", 1}}));
  EXPECT_EQ(store.Rows("plays").size(), 2u);
  store.Close();
  fs::remove_all(dir);
}

TEST(PrefsStore, AChangeIsStoredWholeOrNotAtAll) {
  const fs::path dir = TempFolder();
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir / "prefs.db"));
    EXPECT_TRUE(store.WriteAsOne([&] {
      store.Set("record", "won");
      store.WriteAsOne([&] { store.AddRow("plays", {{"won", 1}}); });  // joins the outer change
    }));
    // A write refused inside a change takes the whole change back.
    EXPECT_FALSE(store.WriteAsOne([&] {
      store.Set("record", "won twice");
      store.AddRow("plays", {{"won", 1}});
      // The capital letter makes this name refused. The lambda ignores the results of its calls,
      // so the store itself must remember the failure and undo the two writes before it.
      store.AddRow("Bad", {{"won", 1}});
    }));
  }
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(dir / "prefs.db"));
  EXPECT_EQ(store.Get("record").value_or(""), "won");
  EXPECT_EQ(store.Rows("plays").size(), 1u);
  store.Close();
  fs::remove_all(dir);
}
