#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One row of a journal table: when, what, and an optional number.
struct JournalRow {
  int64_t at = 0;
  std::string name;
  std::optional<int64_t> value;
  friend bool operator==(const JournalRow&, const JournalRow&) = default;
};

// String key → string value, kept in the SQLite file's one table prefs(key, value). A Set is
// durable when it returns true (WAL with synchronous=FULL). A store that cannot be opened or
// written logs the failure and goes on in memory, so the game never stops for it. The
// write-ahead log is copied back into the database by a thread of the store's own, so that no
// Set waits for that copy. A store that can be read but not written is opened read-only: what it
// holds is loaded and every Set stays in memory.
class PrefsStore {
 public:
  PrefsStore() = default;  // in memory only
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  bool Open(const std::filesystem::path& file);
  void Close();  // checkpoints, so that the database file alone is complete
  bool IsPersistent() const { return db_ != nullptr && !readOnly_; }
  bool IsReadOnly() const { return readOnly_; }
  const std::filesystem::path& File() const { return file_; }

  std::optional<std::string> Get(const std::string& key) const;
  bool Set(const std::string& key, const std::string& value);
  bool Delete(const std::string& key);
  bool DeleteAll();
  std::vector<std::string> Keys() const;

  // Tables of whole-number rows in the same file, `table(column INTEGER, ...)`, made on first use
  // and given any column a row brings that they lack; names are lower-case letters, digits and
  // underscores. AddRow is durable when it returns true, as Set is; without a file the rows are
  // kept in memory.
  using Row = std::vector<std::pair<std::string, int64_t>>;
  bool AddRow(const std::string& table, const Row& row);
  // Every row in the order it was added; a column the row was added without reads 0.
  std::vector<std::map<std::string, int64_t>> Rows(const std::string& table) const;

  // Runs `writes` as one transaction: a stop at any moment leaves all of their writes stored or
  // none, and a write that fails inside it takes the whole change back. A call inside another
  // joins it. Writes inside answer whether they went into the change; the result here says
  // whether the whole change is durable.
  bool WriteAsOne(const std::function<void()>& writes);
  // Journals: tables `name(at, name, value)` in the same file, made on first use, that keep only
  // their newest `keep` rows. A journal's name is lower-case letters and underscores. Appending is
  // durable when it returns true; without a file the rows are kept in memory.
  bool Append(const std::string& journal, const JournalRow& row, size_t keep);
  // The newest `count` rows, newest first.
  std::vector<JournalRow> Newest(const std::string& journal, size_t count) const;

 private:
  bool Exec(const char* sql);
  bool MakeTable(const std::string& table, const Row& row);
  bool OpenWritable();
  bool OpenReadOnly();
  void Load();
  bool AppendStored(const std::string& journal, const JournalRow& row, size_t keep);
  static int OnCommit(void* self, sqlite3* db, const char* name, int walFrames);
  void StartCheckpointer();
  void StopCheckpointer();
  void RunCheckpointer(sqlite3* connection);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  std::filesystem::path file_;
  bool readOnly_ = false;
  std::map<std::string, std::string> memory_;  // mirrors the table; the only copy when not persistent
  std::map<std::string, std::vector<std::map<std::string, int64_t>>> memoryRows_;  // only when not persistent
  std::map<std::string, std::vector<std::string>> tableColumns_;                  // of the tables known so far
  int changeDepth_ = 0;
  bool changeFailed_ = false;
  std::map<std::string, std::vector<JournalRow>> journals_;  // only when not persistent, oldest first
  std::set<std::string> madeJournals_;

  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointDue_ = false;
  bool stopCheckpointer_ = false;
};

}  // namespace engine
