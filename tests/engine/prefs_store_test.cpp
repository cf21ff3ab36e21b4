#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/prefs_store.h"

namespace fs = std::filesystem;

namespace {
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
