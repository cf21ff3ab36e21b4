#include "engine/prefs_store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace engine {

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    spdlog::error("PREFS FAIL: {} ({})", error ? error : "unknown", sql);
    sqlite3_free(error);
    return false;
  }
  return true;
}

bool PrefsStore::Open(const std::filesystem::path& file) {
  Close();
  file_ = file;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    spdlog::error("PREFS OPEN FAIL: {}: {}", file.string(), db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  const bool ready = Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=FULL;") &&
                     Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT);") &&
                     sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                                        -1, &set_, nullptr) == SQLITE_OK;
  if (!ready) {
    spdlog::error("PREFS OPEN FAIL: {}: {}", file.string(), sqlite3_errmsg(db_));
    Close();
    return false;
  }
  // Load what is stored, so that reads never touch the disk.
  memory_.clear();
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs;", -1, &all, nullptr) == SQLITE_OK) {
    while (sqlite3_step(all) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
      const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
      const int keyBytes = sqlite3_column_bytes(all, 0), valueBytes = sqlite3_column_bytes(all, 1);
      if (k) memory_[std::string(k, static_cast<size_t>(keyBytes))] = v ? std::string(v, static_cast<size_t>(valueBytes)) : "";
    }
  }
  sqlite3_finalize(all);
  return true;
}

void PrefsStore::Close() {
  if (set_) sqlite3_finalize(set_);
  set_ = nullptr;
  if (db_) {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(db_);
  }
  db_ = nullptr;
}

std::optional<std::string> PrefsStore::Get(const std::string& key) const {
  auto it = memory_.find(key);
  if (it == memory_.end()) return std::nullopt;
  return it->second;
}

bool PrefsStore::Set(const std::string& key, const std::string& value) {
  memory_[key] = value;
  if (!db_) return false;
  sqlite3_reset(set_);
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(set_);
  sqlite3_reset(set_);
  if (rc != SQLITE_DONE) {
    spdlog::error("PREFS WRITE FAIL: {}: {}", key, sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool PrefsStore::Delete(const std::string& key) {
  memory_.erase(key);
  if (!db_) return false;
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &stmt, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  sqlite3_finalize(stmt);
  if (!ok) spdlog::error("PREFS WRITE FAIL: {}: {}", key, sqlite3_errmsg(db_));
  return ok;
}

bool PrefsStore::DeleteAll() {
  memory_.clear();
  return db_ && Exec("DELETE FROM prefs;");
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  for (auto& [k, v] : memory_) keys.push_back(k);
  return keys;
}

}  // namespace engine
