/*
 * Keeps settings in a map that answers reads, and writes each change through to SQLite when a
 * writable file is open. Open tries a writable connection, then a read-only one, and fills the map
 * before returning; if both fail, the map alone carries on. Writes go through one connection,
 * where WriteAsOne can group them, while a helper thread with its own connection copies the
 * write-ahead log back. The two threads share only two flags, guarded by a mutex. Close stops the
 * helper before it releases the statement and the connection.
 */
#include "engine/prefs_store.h"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// Table and column names go into the SQL text, so only plain names are taken.
bool IsPlainName(const std::string& name) {
  // The casts matter: std::islower is undefined for a negative char, which a byte of UTF-8 text
  // can be. "run_2" passes; "2runs" and "_run" fail on their first character.
  if (name.empty() || !std::islower(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
  });
}

// A path as the file part of an SQLite URI: the characters URIs reserve are escaped.
std::string UriPath(const std::filesystem::path& file) {
  std::string out;
  for (char c : std::filesystem::absolute(file).string()) {
    // Left as they are, '?' would start the URI's query and '#' its fragment, cutting the path
    // short, and '%' would be read as an escape. "a#1.db" becomes "a%231.db".
    if (c == '%' || c == '?' || c == '#') {
      out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

// Pages in the write-ahead log that wake the checkpointer. A short log is rewritten in place,
// which keeps each commit's sync cheap; a long one makes every commit slower.
constexpr int kCheckpointFrames = 64;
// Commits that follow each other without a pause never let the helper catch up; past this many
// pages the committing thread copies the log back itself, as SQLite does by default.
constexpr int kCheckpointNowFrames = 1000;

// Journal names go into the SQL text (a table name cannot be bound), so only plain ones pass.
bool IsJournalName(const std::string& name) {
  // "prefs" is refused because the key and value table already has that name, with other columns.
  // Digits are refused too: "run_log" passes, "log2" does not.
  return !name.empty() && name != "prefs" &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

// A statement that finalizes itself.
class Statement {
 public:
  // A failed prepare leaves stmt_ null, which sqlite3_finalize accepts, so the destructor needs no
  // check. Callers must ask Ok() before they bind or step.
  Statement(sqlite3* db, const std::string& sql) { ok_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt_); }
  // Two copies would finalize the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return ok_; }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};
}  // namespace

// The helper must be joined before the members go: it uses the mutex and condition variable, and
// destroying a joinable std::thread ends the program.
PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    spdlog::error("PREFS FAIL: {} ({})", error ? error : "unknown", sql);
    // SQLite allocates the message, so it is released with sqlite3_free, which takes null as well.
    sqlite3_free(error);
    return false;
  }
  return true;
}

bool PrefsStore::Open(const std::filesystem::path& file) {
  // Opening again first shuts down the earlier connection and its helper, and clears the read-only
  // flag that the second attempt below may set.
  Close();
  file_ = file;
  memory_.clear();
  std::error_code ec;
  // A failure to make the folder is not reported here; it shows when SQLite cannot open the file.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (OpenWritable()) {
    Load();
    StartCheckpointer();
    return true;
  }
  // A folder the game may not write (a read-only medium, another user's files) still holds the
  // player's record: it is read, and the game goes on in memory.
  if (OpenReadOnly()) {
    readOnly_ = true;
    Load();
    spdlog::error("PREFS READ ONLY: {}; nothing can be saved", file.string());
    return true;
  }
  return false;
}

bool PrefsStore::OpenWritable() {
  if (sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    spdlog::error("PREFS OPEN FAIL: {}: {}", file_.string(), db_ ? sqlite3_errmsg(db_) : "out of memory");
    // SQLite usually hands back a handle even when opening fails, because the error text lives in
    // it, so it still has to be closed.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // A lock held by another connection, the helper's included, is waited for up to 2000 ms before a
  // statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // The chain stops at its first failure, and its order counts: the upsert can only be prepared
  // once the prefs table exists. The statement is kept in set_ for the life of the connection, so
  // Set does not parse SQL each time.
  const bool ready = Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=FULL;") &&
                     Exec("PRAGMA journal_size_limit=1048576;") &&
                     Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT);") &&
                     sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                                        -1, &set_, nullptr) == SQLITE_OK;
  if (!ready) {
    spdlog::error("PREFS OPEN FAIL: {}: {}", file_.string(), sqlite3_errmsg(db_));
    // Close also finalizes whatever was prepared and nulls db_, so OpenReadOnly starts from a
    // clean state.
    Close();
    return false;
  }
  return true;
}

bool PrefsStore::OpenReadOnly() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) return false;
  // Without write access the write-ahead log's index cannot be made; an immutable open reads the
  // database file alone, which a clean close leaves complete.
  for (const char* query : {"", "?immutable=1"}) {
    const std::string uri = "file:" + UriPath(file_) + query;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX;
    // SQLite opens files lazily, so a successful open proves little. Counting the rows makes it
    // read the file and shows that the prefs table is there.
    if (sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
        sqlite3_exec(db_, "SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr) == SQLITE_OK) {
      return true;
    }
    sqlite3_close(db_);
    db_ = nullptr;
  }
  return false;
}

void PrefsStore::Load() {
  // What is stored is loaded, so that reads never touch the disk.
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs;", -1, &all, nullptr) == SQLITE_OK) {
    while (sqlite3_step(all) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
      const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
      // The byte counts are asked for after the text, so they measure the UTF-8 form just fetched.
      // Building the strings with them keeps any zero byte inside a key or value.
      const int keyBytes = sqlite3_column_bytes(all, 0), valueBytes = sqlite3_column_bytes(all, 1);
      if (k) memory_[std::string(k, static_cast<size_t>(keyBytes))] = v ? std::string(v, static_cast<size_t>(valueBytes)) : "";
    }
  }
  sqlite3_finalize(all);
}

// SQLite calls this on the committing thread after each commit to the log, with the log's length
// in pages. At 63 pages nothing happens, at 64 the helper is woken, and at 1000 the copy is made
// here.
int PrefsStore::OnCommit(void* self, sqlite3* db, const char* name, int walFrames) {
  auto* store = static_cast<PrefsStore*>(self);
  if (walFrames >= kCheckpointNowFrames) {
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (walFrames >= kCheckpointFrames) {
    {
      std::lock_guard<std::mutex> lock(store->checkpointMutex_);
      store->checkpointDue_ = true;
    }
    store->checkpointWake_.notify_one();
  }
  // Any other result would be passed on as an error of the statement that committed, although its
  // data is already in the log.
  return SQLITE_OK;
}

void PrefsStore::StartCheckpointer() {
  sqlite3* connection = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
  // The synchronous setting belongs to a connection, not to the file, so the helper's needs its
  // own.
  const bool opened = sqlite3_open_v2(file_.string().c_str(), &connection, flags, nullptr) == SQLITE_OK &&
                      sqlite3_exec(connection, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!opened) {
    // Without the helper, commits copy the log back themselves.
    sqlite3_close(connection);
    sqlite3_wal_autocheckpoint(db_, kCheckpointFrames);
    return;
  }
  // Both flags are reset before the thread starts; after an earlier Close, stopCheckpointer_ is
  // still true and would end the new helper at once.
  stopCheckpointer_ = false;
  checkpointDue_ = false;
  sqlite3_wal_hook(db_, &PrefsStore::OnCommit, this);  // replaces the automatic checkpoint
  // The connection now belongs to the thread, which closes it when it ends.
  checkpointer_ = std::thread([this, connection] { RunCheckpointer(connection); });
}

void PrefsStore::RunCheckpointer(sqlite3* connection) {
  std::unique_lock<std::mutex> lock(checkpointMutex_);
  for (;;) {
    checkpointWake_.wait(lock, [this] { return checkpointDue_ || stopCheckpointer_; });
    if (stopCheckpointer_) break;
    // Cleared before the copy, not after, so that a commit arriving meanwhile sets it again and
    // brings another pass.
    checkpointDue_ = false;
    // The copy runs without the mutex; otherwise OnCommit, and with it the Set that committed,
    // would wait for the disk work.
    lock.unlock();
    // Passive: copies what it can without waiting for the writer; a crash meanwhile is harmless.
    sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
  lock.unlock();
  sqlite3_close(connection);
}

void PrefsStore::StopCheckpointer() {
  if (!checkpointer_.joinable()) return;
  {
    // Setting the flag under the mutex keeps the helper from testing it, missing the change and
    // then sleeping through the notification.
    std::lock_guard<std::mutex> lock(checkpointMutex_);
    stopCheckpointer_ = true;
  }
  checkpointWake_.notify_one();
  checkpointer_.join();
}

void PrefsStore::Close() {
  StopCheckpointer();
  madeJournals_.clear();
  // sqlite3_close refuses a connection that still has unfinalized statements, so set_ goes first.
  if (set_) sqlite3_finalize(set_);
  set_ = nullptr;
  if (db_) {
    // TRUNCATE copies the log back and cuts it to zero length. The helper has already been joined
    // and its connection closed, so it cannot be in the way.
    if (!readOnly_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(db_);
  }
  db_ = nullptr;
  readOnly_ = false;
}

std::optional<std::string> PrefsStore::Get(const std::string& key) const {
  auto it = memory_.find(key);
  if (it == memory_.end()) return std::nullopt;
  return it->second;
}

bool PrefsStore::Set(const std::string& key, const std::string& value) {
  // The map changes first, so Get returns the new value even when this returns false because
  // nothing reached the disk.
  memory_[key] = value;
  if (!IsPersistent()) return false;
  // A statement that has been stepped must be reset before it takes new bindings.
  sqlite3_reset(set_);
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(set_);
  sqlite3_reset(set_);
  if (rc != SQLITE_DONE) {
    spdlog::error("PREFS WRITE FAIL: {}: {}", key, sqlite3_errmsg(db_));
    // Makes an enclosing WriteAsOne roll back. Outside a change it has no effect, as the next
    // outermost WriteAsOne overwrites it.
    changeFailed_ = true;
    return false;
  }
  return true;  // inside a change: written into it, durable once the change is
}

bool PrefsStore::Delete(const std::string& key) {
  memory_.erase(key);
  if (!IsPersistent()) return false;
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &stmt, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not stored also ends in SQLITE_DONE, so it counts as success.
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  sqlite3_finalize(stmt);
  if (!ok) spdlog::error("PREFS WRITE FAIL: {}: {}", key, sqlite3_errmsg(db_));
  return ok;
}

bool PrefsStore::DeleteAll() {
  memory_.clear();
  // Only the prefs table is emptied; row tables and journals stay.
  return IsPersistent() && Exec("DELETE FROM prefs;");
}

bool PrefsStore::MakeTable(const std::string& table, const Row& row) {
  auto& columns = tableColumns_[table];
  if (columns.empty()) {
    std::string create = "CREATE TABLE IF NOT EXISTS " + table + "(";
    for (size_t i = 0; i < row.size(); ++i) create += (i ? ", " : "") + row[i].first + " INTEGER NOT NULL DEFAULT 0";
    if (!Exec((create + ");").c_str())) return false;
    sqlite3_stmt* info = nullptr;
    // The table may exist from an earlier run with other columns, which IF NOT EXISTS leaves
    // alone, so the real list is read back. If it holds only score and the row brings score and
    // time, the loop below adds time.
    if (sqlite3_prepare_v2(db_, ("PRAGMA table_info(" + table + ");").c_str(), -1, &info, nullptr) == SQLITE_OK) {
      while (sqlite3_step(info) == SQLITE_ROW) columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    }
    sqlite3_finalize(info);
  }
  for (const auto& [column, value] : row) {
    if (std::find(columns.begin(), columns.end(), column) != columns.end()) continue;
    // SQLite adds a NOT NULL column only with a default that is not null; rows already there then
    // read 0.
    if (!Exec(("ALTER TABLE " + table + " ADD COLUMN " + column + " INTEGER NOT NULL DEFAULT 0;").c_str())) return false;
    columns.push_back(column);
  }
  return true;
}

bool PrefsStore::AddRow(const std::string& table, const Row& row) {
  const bool plain = IsPlainName(table) && !row.empty() &&
                     std::all_of(row.begin(), row.end(), [](const auto& cell) { return IsPlainName(cell.first); });
  if (!plain) {
    spdlog::error("PREFS ROW REFUSED: {} takes plain lower-case names", table);
    // A refused row spoils the change it is part of, but leaves the flag alone when no change is
    // running.
    changeFailed_ = changeFailed_ || changeDepth_ > 0;
    return false;
  }
  if (!IsPersistent()) {
    memoryRows_[table].emplace_back(row.begin(), row.end());
    return false;
  }
  // For the cells score and time this builds "score, time" and "?1, ?2"; the values are bound by
  // those numbers, which start at 1.
  std::string names, places;
  for (size_t i = 0; i < row.size(); ++i) {
    names += (i ? ", " : "") + row[i].first;
    places += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  sqlite3_stmt* insert = nullptr;
  bool ok = MakeTable(table, row) &&
            sqlite3_prepare_v2(db_, ("INSERT INTO " + table + "(" + names + ") VALUES(" + places + ");").c_str(), -1, &insert,
                               nullptr) == SQLITE_OK;
  for (size_t i = 0; ok && i < row.size(); ++i) sqlite3_bind_int64(insert, static_cast<int>(i + 1), row[i].second);
  ok = ok && sqlite3_step(insert) == SQLITE_DONE;
  sqlite3_finalize(insert);
  if (!ok) {
    spdlog::error("PREFS WRITE FAIL: a row of {}: {}", table, sqlite3_errmsg(db_));
    changeFailed_ = true;
    return false;
  }
  return true;
}

std::vector<std::map<std::string, int64_t>> PrefsStore::Rows(const std::string& table) const {
  std::vector<std::map<std::string, int64_t>> rows;
  if (!IsPlainName(table)) return rows;
  sqlite3_stmt* select = nullptr;
  // A table that was never made has no rows; that is not worth a log line.
  if (db_ && sqlite3_prepare_v2(db_, ("SELECT * FROM " + table + " ORDER BY rowid;").c_str(), -1, &select, nullptr) == SQLITE_OK) {
    while (sqlite3_step(select) == SQLITE_ROW) {
      auto& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(select); ++c) row[sqlite3_column_name(select, c)] = sqlite3_column_int64(select, c);
    }
  }
  sqlite3_finalize(select);
  // A store that cannot be written adds what it kept in memory to what the file holds.
  if (auto kept = memoryRows_.find(table); kept != memoryRows_.end()) rows.insert(rows.end(), kept->second.begin(), kept->second.end());
  return rows;
}

bool PrefsStore::WriteAsOne(const std::function<void()>& writes) {
  if (!IsPersistent()) {
    writes();
    return false;
  }
  // Only the outermost call begins and ends the transaction. With one call nested, the depth goes
  // 0, 1, 2, 1, 0: the inner call returns at 1 and the outer one commits at 0. IMMEDIATE takes the
  // write lock at the start, so any wait for it happens before the writes run.
  if (changeDepth_++ == 0) {
    changeFailed_ = !Exec("BEGIN IMMEDIATE;");
  }
  writes();
  if (--changeDepth_ > 0) return !changeFailed_;
  if (changeFailed_) {
    Exec("ROLLBACK;");
    spdlog::error("PREFS CHANGE ROLLED BACK: a write inside it failed");
    return false;
  }
  return Exec("COMMIT;");
}

bool PrefsStore::Append(const std::string& journal, const JournalRow& row, size_t keep) {
  if (!IsJournalName(journal) || keep == 0) {
    spdlog::error("PREFS JOURNAL REFUSED: {}", journal);
    return false;
  }
  if (!db_) {
    auto& rows = journals_[journal];
    rows.push_back(row);
    // With keep 3 and a fourth row just added, the range erased is the first row alone.
    if (rows.size() > keep) rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(keep));
    return false;
  }
  // The table is made before the transaction begins, so rolling back the row cannot remove a table
  // that madeJournals_ lists.
  if (!madeJournals_.count(journal)) {
    const std::string create = "CREATE TABLE IF NOT EXISTS " + journal + "(at INTEGER NOT NULL, name TEXT NOT NULL, value INTEGER);";
    if (!Exec(create.c_str())) return false;
    madeJournals_.insert(journal);
  }
  // Insert and trim share one transaction, so the log is synced once for both. SQLite does not
  // nest BEGIN, so this fails inside a WriteAsOne.
  if (!Exec("BEGIN IMMEDIATE;")) return false;
  const bool ok = AppendStored(journal, row, keep);
  // Logged before the ROLLBACK, which would replace the connection's error text.
  if (!ok) spdlog::error("PREFS WRITE FAIL: {}: {}", journal, sqlite3_errmsg(db_));
  Exec(ok ? "COMMIT;" : "ROLLBACK;");
  return ok;
}

bool PrefsStore::AppendStored(const std::string& journal, const JournalRow& row, size_t keep) {
  Statement insert(db_, "INSERT INTO " + journal + "(at, name, value) VALUES(?1, ?2, ?3);");
  if (!insert.Ok()) return false;
  sqlite3_bind_int64(insert.Get(), 1, row.at);
  sqlite3_bind_text(insert.Get(), 2, row.name.data(), static_cast<int>(row.name.size()), SQLITE_TRANSIENT);
  if (row.value) {
    sqlite3_bind_int64(insert.Get(), 3, *row.value);
  } else {
    sqlite3_bind_null(insert.Get(), 3);
  }
  if (sqlite3_step(insert.Get()) != SQLITE_DONE) return false;
  // Rows are only ever appended and trimmed from the oldest end, so their row ids stay contiguous.
  Statement trim(db_, "DELETE FROM " + journal + " WHERE rowid <= (SELECT MAX(rowid) FROM " + journal + ") - ?1;");
  if (!trim.Ok()) return false;
  sqlite3_bind_int64(trim.Get(), 1, static_cast<sqlite3_int64>(keep));
  return sqlite3_step(trim.Get()) == SQLITE_DONE;
}

std::vector<JournalRow> PrefsStore::Newest(const std::string& journal, size_t count) const {
  std::vector<JournalRow> out;
  if (!IsJournalName(journal)) return out;
  if (!db_) {
    auto it = journals_.find(journal);
    if (it == journals_.end()) return out;
    for (auto row = it->second.rbegin(); row != it->second.rend() && out.size() < count; ++row) out.push_back(*row);
    return out;
  }
  // A journal that was never written has no table yet: it reads as empty.
  Statement select(db_, "SELECT at, name, value FROM " + journal + " ORDER BY rowid DESC LIMIT ?1;");
  if (!select.Ok()) return out;
  // SQLite reads a negative LIMIT as no limit, so a huge count is capped before the cast to a
  // signed number.
  sqlite3_bind_int64(select.Get(), 1, static_cast<sqlite3_int64>(std::min<size_t>(count, static_cast<size_t>(INT64_MAX))));
  while (sqlite3_step(select.Get()) == SQLITE_ROW) {
    JournalRow row;
    row.at = sqlite3_column_int64(select.Get(), 0);
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1));
    if (name) row.name.assign(name, static_cast<size_t>(sqlite3_column_bytes(select.Get(), 1)));
    // Reading NULL as an integer gives 0, so the type is checked to tell a missing value from a
    // stored 0.
    if (sqlite3_column_type(select.Get(), 2) != SQLITE_NULL) row.value = sqlite3_column_int64(select.Get(), 2);
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  // The map is ordered, so the keys come out sorted.
  for (auto& [k, v] : memory_) keys.push_back(k);
  return keys;
}

}  // namespace engine
